#!/usr/bin/env bash
# Installs every Debian package the build and the tests need (as root, or through sudo).
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  juce-modules-source-data
  libexpat1-dev libcairo2-dev libfontconfig-dev fonts-dejavu-core libsndfile1-dev
  libxcb1-dev libxcb-xtest0-dev libx11-dev libxtst-dev xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

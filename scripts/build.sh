#!/usr/bin/env bash
# Sets up, builds the plug-in bundle and the host, and renders a short generated
# test signal through the bundle with the host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$(nproc)"

host="$build/host/tovrine-host"
bundle="$build/zs Tovrine.vst3"
demo="$build/demo"
mkdir -p "$demo"
"$host" generate "$demo/signal.wav" --seconds 2
"$host" list "$bundle"
"$host" render "$bundle" "$demo/signal.wav" "$demo/rendered.wav" --tail 1 --save-state "$demo/state.bin"
echo "bundle:   $bundle"
echo "rendered: $demo/rendered.wav (from $demo/signal.wav)"

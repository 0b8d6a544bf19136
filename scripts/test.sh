#!/usr/bin/env bash
# Sets up and runs the whole test suite: a plain build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer. Any failure or report fails the run.
# The tests run against a private Xvfb that scripts/with-xvfb.sh starts and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

suite() {
  local name=$1; shift
  local build="$root/build-test-$name"
  echo "=== $name"
  cmake -S "$root" -B "$build" -DTOVRINE_BUILD_BENCHMARKS=OFF "$@"
  cmake --build "$build" -j"$jobs"
  "$root/scripts/with-xvfb.sh" ctest --test-dir "$build" --output-on-failure -j"$jobs"
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

suite plain -DCMAKE_BUILD_TYPE=RelWithDebInfo
suite asan-ubsan -DCMAKE_BUILD_TYPE=Debug -DTOVRINE_SANITIZERS=address,undefined

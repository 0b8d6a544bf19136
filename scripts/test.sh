#!/usr/bin/env bash
# Sets up and runs the whole test suite: a plain build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the thread stress test under
# ThreadSanitizer. Any failure or report fails the run.
# TOVRINE_JOBS limits the parallel jobs (default: all processors).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=${TOVRINE_JOBS:-$(nproc)}

# suite NAME TARGET TESTS CMAKE-ARGS...: an empty TARGET builds all, empty TESTS runs all
suite() {
  local name=$1 target=$2 tests=$3; shift 3
  local build="$root/build-test-$name"
  echo "=== $name"
  cmake -S "$root" -B "$build" -DTOVRINE_BUILD_BENCHMARKS=OFF "$@"
  cmake --build "$build" -j"$jobs" ${target:+--target "$target"}
  ctest --test-dir "$build" --output-on-failure -j"$jobs" ${tests:+-R "$tests"}
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

suite plain "" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo
suite asan-ubsan "" "" -DCMAKE_BUILD_TYPE=Debug -DTOVRINE_SANITIZERS=address,undefined
suite tsan processor_thread_tests HandOverStress -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRINE_SANITIZERS=thread

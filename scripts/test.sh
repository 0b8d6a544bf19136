#!/usr/bin/env bash
# Sets up and runs the whole test suite: a plain build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the thread stress test under
# ThreadSanitizer, then the fuzz targets for a bounded time. Any failure or report
# fails the run.
# TOVRINE_JOBS limits the parallel jobs (default: all processors).
# The tests run against a private Xvfb that scripts/with-xvfb.sh starts and stops.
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
  "$root/scripts/with-xvfb.sh" ctest --test-dir "$build" --output-on-failure -j"$jobs" ${tests:+-R "$tests"}
}

# full stacks for allocations, so that the suppressions can name library constructors
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

suite plain "" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo
suite asan-ubsan "" "" -DCMAKE_BUILD_TYPE=Debug -DTOVRINE_SANITIZERS=address,undefined
suite tsan processor_thread_tests HandOverStress -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRINE_SANITIZERS=thread

# The fuzz targets: a clang build with libFuzzer, each target run for a bounded
# time (FUZZ_SECONDS, 60 by default), all at once, from the seed corpus of whole
# records that the build writes, on inputs of up to two records and option bytes;
# a crash or report fails.
# The targets load no module and no font, so no suppression needs the full allocation
# stacks, whose slow unwinding costs a third of an input. At the higher of the two
# rates an input allocates delay lines of just under 128 KiB: with a redzone of at most
# 1 KiB they stay in ASan's size-class allocator, where with 2 KiB each one would come
# from a fresh mmap, which costs more than the rest of the input.
fuzz_asan_options=$ASAN_OPTIONS:fast_unwind_on_malloc=1:max_redzone=1024
fuzz() {
  local build="$root/build-fuzz"
  local seconds=${FUZZ_SECONDS:-60}
  echo "=== fuzz (${seconds} s per target)"
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRINE_BUILD_TESTS=OFF -DTOVRINE_BUILD_BENCHMARKS=OFF \
    -DTOVRINE_BUILD_FUZZERS=ON -DTOVRINE_SANITIZERS=address,undefined
  local targets=(processorstate_fuzz controllerstate_fuzz)
  cmake --build "$build" -j"$jobs" --target "${targets[@]}"
  local pids=() failed=0
  for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
    ASAN_OPTIONS=$fuzz_asan_options "$build/fuzz/$t" -max_total_time="$seconds" -max_len=160 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
      "$build/corpus/$t" "$build/fuzz/seeds" >"$build/$t.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    if ! wait "${pids[$i]}"; then
      echo "fuzz target ${targets[$i]} failed:"; tail -n 60 "$build/${targets[$i]}.log"; failed=1
    else
      echo "${targets[$i]}: $(grep -m1 'stat::number_of_executed_units' "$build/${targets[$i]}.log")"
    fi
  done
  return $failed
}

fuzz

#!/usr/bin/env bash
# Builds and runs every test in four stages:
#   1. AddressSanitizer + UndefinedBehaviorSanitizer (Debug, clang): all
#      tests, and each benchmark once, briefly, as a smoke test;
#   2. Release (-O3, GCC): all tests, so optimisation-sensitive faults show;
#   3. ThreadSanitizer (GCC): the tests labelled "concurrent";
#   4. bounded fuzzing of the readers of outside bytes, when clang is there.
# Every stage runs even when an earlier one failed; the end lists each
# stage's result and time, and the command fails when any stage failed.
# A compiler warning in the project's own code fails its stage.
# VEXO_JOBS sets the build and test parallelism (default: all cores).
# Extra arguments go to every ctest call (e.g. -R streaming).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --test || exit 1

jobs="${VEXO_JOBS:-$(nproc)}"
results=()
failed=0
# Names of failed tests, listed again in the summary (a CI log may show only its end).
failed_tests="$(mktemp)"
trap 'rm -f "$failed_tests"' EXIT

# run_ctest <build dir> <ctest arguments...>: runs ctest there and keeps the
# names of the tests that failed.
run_ctest() {
  local dir="$1" rc=0
  shift
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" || rc=$?
  if [ "$rc" -ne 0 ] && [ -s "$dir/Testing/Temporary/LastTestsFailed.log" ]; then
    sed "s|^|  $(basename "$dir"): |" "$dir/Testing/Temporary/LastTestsFailed.log" >>"$failed_tests"
  fi
  return "$rc"
}

# run_stage <name> <function>: runs the stage, keeps its result and time.
run_stage() {
  local name="$1" fn="$2" start rc
  echo; echo "=== $name"
  start=$(date +%s)
  ( set -e; "$fn" "${@:3}" )
  rc=$?
  local took=$(( $(date +%s) - start ))
  local verdict="passed"
  if [ "$rc" -ne 0 ]; then verdict="FAILED (exit $rc)"; failed=1; fi
  results+=("$(printf '%-48s %-18s %4d min %02d s' "$name" "$verdict" $((took / 60)) $((took % 60)))")
}

asan_stage() {
  local dir="${VEXO_TEST_BUILD_DIR:-$root/build/asan}"
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXO_SANITIZE=ON \
    -DVEXO_WERROR=ON
  cmake --build "$dir" -j "$jobs"
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}" \
  UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    run_ctest "$dir" "$@"
}

release_stage() {
  local dir="${VEXO_RELEASE_BUILD_DIR:-$root/build/release-tests}"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_BENCHMARKS=OFF \
    -DVEXO_WERROR=ON
  cmake --build "$dir" -j "$jobs"
  run_ctest "$dir" "$@"
}

tsan_stage() {
  local dir="${VEXO_TSAN_BUILD_DIR:-$root/build/tsan}"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_TSAN=ON \
    -DVEXO_BUILD_BENCHMARKS=OFF -DVEXO_WERROR=ON
  cmake --build "$dir" -j "$jobs" --target vexo_concurrent_tests
  TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp}" \
    run_ctest "$dir" -L concurrent "$@"
}

fuzz_stage() {
  local dir="${VEXO_FUZZ_BUILD_DIR:-$root/build/fuzz}"
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVEXO_SANITIZE=ON -DVEXO_FUZZ=ON -DVEXO_BUILD_BENCHMARKS=OFF -DVEXO_WERROR=ON
  cmake --build "$dir" -j "$jobs" --target vexo_fuzzers
  run_ctest "$dir" -L fuzz
}

run_stage "AddressSanitizer + UndefinedBehaviorSanitizer" asan_stage "$@"
run_stage "Release" release_stage "$@"
run_stage "ThreadSanitizer" tsan_stage "$@"
if command -v clang++ >/dev/null 2>&1 && grep -rqs --include=CMakeLists.txt "^vexo_add_fuzzer" "$root/src" "$root/ku_util" "$root/extern"; then
  run_stage "Fuzzing" fuzz_stage
fi

echo; echo "=== Summary (VEXO_JOBS=$jobs)"
printf '%s\n' "${results[@]}"
if [ -s "$failed_tests" ]; then
  echo "Failed tests (build tree: number:name):"
  cat "$failed_tests"
fi
exit "$failed"

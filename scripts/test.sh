#!/usr/bin/env bash
# Builds and runs every test in four stages:
#   1. AddressSanitizer + UndefinedBehaviorSanitizer (Debug): all tests, and
#      each benchmark once, briefly, as a smoke test;
#   2. Release (-O3): all tests, so optimisation-sensitive faults show;
#   3. ThreadSanitizer: the tests labelled "concurrent";
#   4. bounded fuzzing of the readers of outside bytes, when clang is there.
# VEXO_JOBS sets the build and test parallelism (default: all cores).
# Extra arguments go to every ctest call (e.g. -R streaming).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

jobs="${VEXO_JOBS:-$(nproc)}"
stage() { echo; echo "=== $*"; }

stage "AddressSanitizer + UndefinedBehaviorSanitizer"
asan="${VEXO_TEST_BUILD_DIR:-$root/build/asan}"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXO_SANITIZE=ON
cmake --build "$asan" -j "$jobs"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  ctest --test-dir "$asan" --output-on-failure -j "$jobs" "$@"

stage "Release"
release="${VEXO_RELEASE_BUILD_DIR:-$root/build/release-tests}"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_BENCHMARKS=OFF
cmake --build "$release" -j "$jobs"
ctest --test-dir "$release" --output-on-failure -j "$jobs" "$@"

stage "ThreadSanitizer"
tsan="${VEXO_TSAN_BUILD_DIR:-$root/build/tsan}"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_TSAN=ON -DVEXO_BUILD_BENCHMARKS=OFF
cmake --build "$tsan" -j "$jobs" --target vexo_concurrent_tests
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp}" \
  ctest --test-dir "$tsan" --output-on-failure -j "$jobs" -L concurrent "$@"

if command -v clang++ >/dev/null 2>&1 && grep -rqs --include=CMakeLists.txt "^vexo_add_fuzzer" "$root/src" "$root/ku_util" "$root/extern"; then
  stage "Fuzzing"
  fuzz="${VEXO_FUZZ_BUILD_DIR:-$root/build/fuzz}"
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVEXO_SANITIZE=ON -DVEXO_FUZZ=ON -DVEXO_BUILD_BENCHMARKS=OFF
  cmake --build "$fuzz" -j "$jobs" --target vexo_fuzzers
  ctest --test-dir "$fuzz" --output-on-failure -j "$jobs" -L fuzz
fi

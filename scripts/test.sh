#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test (benchmarks run once, briefly, as smoke tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${VEXO_TEST_BUILD_DIR:-$root/build/asan}"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXO_SANITIZE=ON
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"

# Bounded fuzzing of the readers of outside bytes, when clang is there.
if command -v clang++ >/dev/null 2>&1 && grep -rqs --include=CMakeLists.txt "^vexo_add_fuzzer" "$root/src" "$root/ku_util"; then
  fuzz="${VEXO_FUZZ_BUILD_DIR:-$root/build/fuzz}"
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVEXO_SANITIZE=ON -DVEXO_FUZZ=ON -DVEXO_BUILD_BENCHMARKS=OFF
  cmake --build "$fuzz" -j "$jobs" --target vexo_fuzzers
  ctest --test-dir "$fuzz" --output-on-failure -j "$jobs" -L fuzz
fi

#!/usr/bin/env bash
# Builds the framework and runs its main job: for now the utility library's
# example program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build/debug"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j "$(nproc)" --target vexo_util_example
"$build/bin/vexo_util_example" "$@"

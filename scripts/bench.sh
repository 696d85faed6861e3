#!/usr/bin/env bash
# Runs every benchmark fully in a Release build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bench/*; do
  # Only the programs: CMakeFiles and the like are directories (-x holds too).
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done

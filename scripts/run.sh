#!/usr/bin/env bash
# Builds the framework and runs its main job: the example host launches a
# system with the demo core plug-in, raises it to RL_Running and shuts it
# down again. Pass --core-plugin=<file> to use another core plug-in; pass
# --keep-running to run until Ctrl+C (SIGINT) or SIGTERM.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build/debug"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j "$(nproc)" --target vexo_host

args=()
keep=0
for a in "$@"; do
  if [ "$a" = "--keep-running" ]; then keep=1; else args+=("$a"); fi
done
[ "$keep" -eq 1 ] || args+=("--quit")
exec "$build/bin/vexo_host" "${args[@]}"

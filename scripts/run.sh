#!/usr/bin/env bash
# Builds the framework and runs its main job: the example host launches a
# system with the demo core plug-in, raises it to RL_Running and shuts it
# down again. Pass --core-plugin=<file> to use another core plug-in,
# --session=<file> and --environment=<file> to run a session, --keep-running
# to run until Ctrl+C (SIGINT) or SIGTERM, --quit-after=<seconds> to run that
# long.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build/debug"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j "$(nproc)" --target vexo_host

# Without a choice of its own the system quits once it is up.
args=("$@")
quit=("--quit")
for a in "$@"; do
  case "$a" in --keep-running|--quit|--quit-after=*) quit=() ;; esac
done
args+=("${quit[@]}")
exec "$build/bin/vexo_host" "${args[@]}"

#!/usr/bin/env bash
# Builds the framework and runs its main job: the example host launches the
# core plug-in (it finds it in the build's bin/plugins) and runs the example
# session examples/sessions/counter (a timer drives a counter filter whose
# samples a printer filter logs) for one second, then shuts it down, with the
# example environment examples/sessions/example.vexoenvironment. Pass
# --session=<file> to run another session (the example environment stays
# unless --environment=<file> names another), --core-plugin=<file> to use
# another core plug-in, --keep-running to run until Ctrl+C (SIGINT) or
# SIGTERM, --quit-after=<seconds> to run that long, --quit to stop once it
# is up; --help lists the host's options.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build/debug"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j "$(nproc)" --target vexo_host vexo_core example_objects \
  stock_core_objects vexo_kernel vexo_clock vexo_system_status vexo_log_messages \
  dat_playback vexo_playback_input vexo_recorder

args=()
environment=("--environment=$root/examples/sessions/example.vexoenvironment")
session=("--session=$root/examples/sessions/counter/counter.vexosession")
quit=("--quit-after=1")
for a in "$@"; do
  case "$a" in
    --keep-running|--quit|--quit-after=*) quit=() ;;
    --session=*) session=() ;;
    --environment=*) environment=() ;;
  esac
  args+=("$a")
done
exec "$build/bin/vexo_host" "${environment[@]}" "${session[@]}" "${args[@]}" "${quit[@]}"

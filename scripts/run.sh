#!/usr/bin/env bash
# Builds the framework and runs its main job: the example host launches the
# core plug-in and runs the example session examples/sessions/counter (a
# timer drives a counter filter whose samples a printer filter logs) for one
# second, then shuts it down. Pass --session=<file> and --environment=<file>
# to run another session, --core-plugin=<file> to use another core plug-in,
# --keep-running to run until Ctrl+C (SIGINT) or SIGTERM,
# --quit-after=<seconds> to run that long, --quit to stop once it is up.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build/debug"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j "$(nproc)" --target vexo_host vexo_core example_objects \
  stock_core_objects vexo_kernel vexo_clock

args=()
core=("--core-plugin=$build/bin/plugins/vexo_core.vexoplugin")
session=("--environment=$root/examples/sessions/example.vexoenvironment"
         "--session=$root/examples/sessions/counter/counter.vexosession")
quit=("--quit-after=1")
for a in "$@"; do
  case "$a" in
    --keep-running|--quit|--quit-after=*) quit=() ;;
    --core-plugin=*) core=() ;;
    --session=*|--environment=*) session=() ;;
  esac
  args+=("$a")
done
exec "$build/bin/vexo_host" "${core[@]}" "${session[@]}" "${args[@]}" "${quit[@]}"

#!/usr/bin/env bash
# Builds every program, tool and plug-in of the framework (the target
# vexo_deliverables, into build/debug) and runs its main job: the example host launches the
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
build="$root/build/debug"
# VEXO_RUN_PREBUILT=1 takes build/debug as it is (the README test runs the
# README's commands so, over a tree it built itself).
if [ "${VEXO_RUN_PREBUILT:-0}" != 1 ]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
  cmake --build "$build" -j "${VEXO_JOBS:-$(nproc)}" --target vexo_deliverables
fi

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

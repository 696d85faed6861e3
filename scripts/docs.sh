#!/usr/bin/env bash
# Documents the tree's plug-ins: builds vexo_plugin_description_converter and
# page_transform and runs the target vexo_docs, which writes into
# build/debug/doc the pages of every shipped plug-in description (pages/),
# doxygen's HTML of them (vexo_html/index.html lists them by plug-in) and a
# page showing each description (<plug-in>_description.html). VEXO_JOBS sets
# the build parallelism (default: all cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --docs

build="$root/build/debug"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j "${VEXO_JOBS:-$(nproc)}" --target vexo_docs
echo "open $build/doc/vexo_html/index.html"

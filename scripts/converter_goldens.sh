#!/usr/bin/env bash
# Writes the goldens of the description converter again: its pages over the
# hand-written descriptions (test data and the shipped plug-ins'), over the
# generator's committed descriptions and over the description of
# stock_core_objects the built generator writes, in every mode, into
# src/tools/vexoplugindescriptionconverter/test/golden. The
# programs come from a build folder (default build/debug; give another as
# the only argument). Run scripts/generator_goldens.sh first when the
# generator's goldens change.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/debug}" && pwd)"
cmake --build "$build" -j "${VEXO_JOBS:-4}" --target vexo_plugin_description_converter_golden_test
VEXO_CONVERTER_UPDATE_GOLDENS=1 ctest --test-dir "$build" \
  -R '^vexo_plugin_description_converter_golden_test$' --output-on-failure
echo "goldens written to $root/src/tools/vexoplugindescriptionconverter/test/golden"

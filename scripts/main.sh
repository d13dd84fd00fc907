#!/usr/bin/env bash
# Sets up and builds everything, then exports the sample host scene and shows it in QuorvelViewer
# (scripts/show-sample.sh): without a display it prints the exported scene's and the screenshot's paths.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=$(cd "${QUORVEL_BUILD_DIR:-build}" && pwd)
cmake --build "$build_dir" --target QuorvelViewer QuorvelMaxHost QuorvelSceneExporter QuorvelFakeInput
exec scripts/show-sample.sh

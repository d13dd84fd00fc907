#!/usr/bin/env bash
# Exports the sample host scene through the host program into a folder under the output folder (by
# default the build folder, whose programs must be built), then opens the exported scene in
# QuorvelViewer. Without a display the viewer runs under Xvfb: synthetic key presses take a screenshot
# (the viewer's Print binding) and end it (Escape suspends, Escape again quits). Both the exported
# scene's and the screenshot's paths are printed.
# Usage: scripts/show-sample.sh [output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(cd "${QUORVEL_BUILD_DIR:-build}" && pwd)
output_dir=${1:-$build_dir}
mkdir -p "$output_dir"
output_dir=$(cd "$output_dir" && pwd)
exported="$output_dir/SampleRigExport"
rm -rf "$exported"
mkdir -p "$exported"
# The export needs no display: the plug-in's renderer runs headless and the host prints its progress.
env -u DISPLAY "$build_dir/bin/QuorvelMaxHost" "$build_dir/bin/libQuorvelSceneExporter.so" \
  --scene samples/SampleRig.hostscene --merge samples/SampleRigExportSettings.hostscene \
  --export "$exported/SampleRig.scene"
sample="$exported/SampleRig.scene"
echo "Exported scene: $sample"
export GDK_BACKEND=x11
if [ -n "${DISPLAY:-}" ]; then
  exec "$build_dir/bin/QuorvelViewer" "$sample"
fi
shots="$output_dir/screenshots"
mkdir -p "$shots"
cd "$shots"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1/bin/QuorvelFakeInput" 4 1 Print Escape Escape &
  QUORVEL_MESSAGE_BOXES=log "$1/bin/QuorvelViewer" -keeplogfile -screenshotextension .png "$2"
  wait' _ "$build_dir" "$sample"
shot=$(ls -t "$shots"/Screenshot*.png 2>/dev/null | head -1)
if [ -z "$shot" ]; then
  echo "No screenshot was written; see $build_dir/bin/QuorvelViewer.log" >&2
  exit 1
fi
echo "Screenshot: $shot"

#!/usr/bin/env bash
# Exports the sample host scene through the host program into a folder under the output folder (by
# default the build folder, whose programs must be built), then opens the exported scene in
# QuorvelViewer. Without a display the viewer runs under Xvfb: once its log says the scene's first frame
# is drawn, a synthetic Print key press takes a screenshot (the viewer's own binding), and once the log
# names the screenshot, Escape twice ends the viewer (Escape suspends, Escape again quits). Both the
# exported scene's and the screenshot's paths are printed.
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

# The viewer keeps its log beside itself, or in the user's state folder when it cannot write there.
log_dir="$build_dir/bin"
[ -w "$log_dir" ] || log_dir="${XDG_STATE_HOME:-$HOME/.local/state}/Quorvel"
log="$log_dir/QuorvelViewer.log"
shots="$output_dir/screenshots"
mkdir -p "$shots"
rm -f "$log"

# Runs on the Xvfb display: drives the viewer by the lines its log writes, each awaited for at most a
# minute, so that a busy machine still gets the drawn scene.
drive_viewer() {
  local build_dir=$1 sample=$2 log=$3
  local input="$build_dir/bin/QuorvelFakeInput"
  # The viewer echoes its whole log on standard output: the log file keeps it, so it is not repeated.
  QUORVEL_MESSAGE_BOXES=log "$build_dir/bin/QuorvelViewer" -keeplogfile -screenshotextension .png "$sample" \
    >/dev/null &
  local viewer=$!
  await() {
    local line=$1 waited=0
    until grep -qF -- "$line" "$log" 2>/dev/null; do
      if ! kill -0 "$viewer" 2>/dev/null || ((waited >= 600)); then
        echo "The viewer's log never said \"$line\"; see $log" >&2
        kill "$viewer" 2>/dev/null || true
        wait "$viewer" || true
        return 1
      fi
      sleep 0.1
      waited=$((waited + 1))
    done
  }
  await "First frame drawn: $(basename "$sample")" || return 1
  "$input" 0 0 Print
  await "Screenshot written: " || return 1
  "$input" 0 0.2 Escape Escape
  wait "$viewer"
}
# xvfb-run starts its command through /bin/sh, which drops exported functions: the function goes as text.
(cd "$shots" && xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$(declare -f drive_viewer); drive_viewer \"\$@\"" _ \
  "$build_dir" "$sample" "$log")
shot=$(sed -n 's/.*Screenshot written: //p' "$log" | tail -1)
case $shot in /*) ;; ?*) shot="$shots/$shot" ;; esac
if [ -z "$shot" ] || [ ! -f "$shot" ]; then
  echo "No screenshot was written; see $log" >&2
  exit 1
fi
echo "Screenshot: $shot"

#!/usr/bin/env bash
# Sets up and builds everything, then runs every test. Rendering and wxWidgets tests need an X
# display: without one, Xvfb is started for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export GDK_BACKEND=x11
ctest_command=(ctest --test-dir "${QUORVEL_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)")
if [[ -n "${DISPLAY:-}" ]]; then
  "${ctest_command[@]}"
else
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "${ctest_command[@]}"
fi

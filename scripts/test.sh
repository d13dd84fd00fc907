#!/usr/bin/env bash
# Sets up and builds everything, then runs every test. Rendering and wxWidgets tests need an X
# display: without one, Xvfb is started for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export GDK_BACKEND=x11
# A test that fails is run once more: under parallel load the X server now and then refuses a client
# (wx or GL then fails to start); a real fault fails both times.
ctest_command=(ctest --test-dir "${QUORVEL_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --repeat until-pass:2)
if [[ -n "${DISPLAY:-}" ]]; then
  "${ctest_command[@]}"
else
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "${ctest_command[@]}"
fi

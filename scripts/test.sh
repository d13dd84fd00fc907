#!/usr/bin/env bash
# Sets up and builds everything, then runs every test. Rendering and wxWidgets tests need an X
# display: without one, Xvfb is started for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export GDK_BACKEND=x11
scripts/with-display.sh ctest --test-dir "${QUORVEL_BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"

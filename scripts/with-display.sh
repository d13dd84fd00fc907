#!/usr/bin/env bash
# Runs the command on the display there is, or without one on an Xvfb server of its own for the run.
#   scripts/with-display.sh command [arguments...]
# The server is started with -noreset: by default Xvfb resets when its last client leaves and drops
# every client that is connecting at that moment, which under parallel test programs (each one a new
# client, often the only one) now and then made a wx or GL test fail to open the display. The screen
# is wide so that the tests that read it can place their windows beside those the others centre.
set -euo pipefail
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 2560x1600x24 -nolisten tcp -noreset" "$@"

#!/usr/bin/env bash
# Runs the command on an X server of its own, which ends with it, and exits with the command's code.
#   scripts/own-display.sh <width>x<height> command [arguments...]
# Test programs that click, type or read the screen run on one each: on a display they shared, another
# program's window could take their clicks or cover what they read. The server tells its display number
# once it accepts clients (-displayfd), so parallel runs never race for a number. -noreset: a server
# that resets when its last client leaves drops the clients that are connecting at that moment.
set -euo pipefail
size=$1
shift
coproc server { exec Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset 2>/dev/null; }
server_pid=$server_PID
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
# A loaded machine may take long to start it.
if ! read -r -t 60 number <&"${server[0]}"; then
  echo "own-display.sh: the X server did not start" >&2
  exit 1
fi
DISPLAY=":$number" "$@"

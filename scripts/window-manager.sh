#!/usr/bin/env bash
# Runs a command on the X display $DISPLAY under a window manager with a title bar (openbox):
# starts it, waits until it manages the screen (at most 10 s), runs the command, then ends the
# window manager. Exits with the command's status.
set -euo pipefail
log=$(mktemp)
openbox --sm-disable >"$log" 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    "$@"
    exit
  fi
  if ! kill -0 "$manager" 2>/dev/null; then break; fi
  sleep 0.1
done
echo "openbox does not manage the display $DISPLAY:" >&2
cat "$log" >&2
exit 1

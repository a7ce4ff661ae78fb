#!/usr/bin/env bash
# Builds the programs, starts the simulated controller subsystem on a loopback port and
# opens the manager applet on it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh"
bin="$root/build/release"
if [ ! -x "$bin/sim/vrelsim" ]; then
  echo "The simulated controller is not built yet: nothing to start."
  exit 0
fi
port=${KETAGENT_PORT:-4999}
"$bin/sim/vrelsim" --port "$port" &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
sleep 1
if [ ! -x "$bin/applet/vessaview" ]; then
  echo "Simulated subsystem SIM1 listens on 127.0.0.1:$port (agent protocol); Ctrl-C ends it."
  wait $sim
  exit 0
fi
export KETAGENT_PORT=$port
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a "$bin/applet/vessaview" -n 127.0.0.1 SIM1
else
  "$bin/applet/vessaview" -n 127.0.0.1 SIM1
fi

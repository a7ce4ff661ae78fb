#!/usr/bin/env bash
# Builds the programs, starts the simulated controller subsystem on a loopback port and
# opens the manager applet on it ("demo.sh vessaterm" opens the terminal applet instead,
# "demo.sh scsi" the manager over SCSI pass-through). The controller is also a SCSI target on a
# local socket (VREL_SCSI_SOCKET), disk PhysicalDrive1. Without a display the applet runs on a
# virtual one and saves a picture of its window (VESSAVIEW_SCREENSHOT, default
# build/release/bin/vessaview.png).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The programs this demo starts (and the manager's view definition files).
if [ "${1:-}" = vessaterm ]; then
  bash "$root/scripts/build.sh" vrelsim vessaterm
else
  bash "$root/scripts/build.sh" vrelsim vessaview vrel_definition_files
fi
bin="$root/build/release/bin"
port=${KETAGENT_PORT:-4999}
sockets=$(mktemp -d)
"$bin/vrelsim" --port "$port" --scsi-socket "$sockets/scsi.sock" &
sim=$!
trap 'kill $sim 2>/dev/null || true; wait $sim 2>/dev/null || true; rm -rf "$sockets"' EXIT
sleep 1
program="$bin/vessaview"
# The demo's own settings: where the program lies (its view definition files are beside it)
# and the subsystem tag that Detect Subsystems compares with.
registry="$bin/demo-registry.reg"
cat > "$registry" <<REG
Windows Registry Editor Version 5.00

[HKEY_CLASSES_ROOT\\DravelinWindow.VrelmontV85.1\\protocol\\StdFileEditing\\server]
@="$program"

[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvex\\Tessaly\\Applets\\VrelmontV85]
"VrelmontV85"="VrelmontV85"
REG
export VREL_REGISTRY=$registry KETAGENT_PORT=$port VREL_SCSI_SOCKET=$sockets/scsi.sock
if [ "${1:-}" = vessaterm ]; then
  # The terminal asks for its connection: Network (TCP/IP), host 127.0.0.1, Detect Subsystems,
  # Connect (or SCSI, PhysicalDrive1); then type CLI lines such as "sho this" and press Enter.
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Vessaterm asks for its connection in dialogs and needs a display; run this with one."
    exit 0
  fi
  "$bin/vessaterm"
  exit 0
fi
target=(-n 127.0.0.1 SIM1)
if [ "${1:-}" = scsi ]; then
  target=(-s PhysicalDrive1)
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export VESSAVIEW_SCREENSHOT=${VESSAVIEW_SCREENSHOT:-$bin/vessaview.png}
  xvfb-run -a "$program" "${target[@]}"
else
  "$program" "${target[@]}"
fi

#!/usr/bin/env bash
# Builds the driver version reports and opens one (rennatally, or the program named as the
# argument) on the simulated Windows installation that vrelroot writes into
# build/release/report-root. Without a display the program runs on a virtual one and saves a
# picture of its dialog (VREL_REPORT_SCREENSHOT, default build/release/bin/<program>.png).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-rennatally}
case $program in rennatally | lorvatally) ;; *) echo "usage: $0 [rennatally|lorvatally]" >&2; exit 2 ;; esac
bash "$root/scripts/build.sh" rennatally lorvatally vrelroot
bin="$root/build/release/bin"
installation="$root/build/release/report-root"
rm -rf "$installation"
"$bin/vrelroot" "$installation"
export VREL_SYSTEM_ROOT="$installation/C" VREL_REGISTRY="$installation/registry.reg"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  export VREL_REPORT_SCREENSHOT=${VREL_REPORT_SCREENSHOT:-$bin/$program.png}
  xvfb-run -a "$bin/$program"
else
  "$bin/$program"
fi

#!/usr/bin/env bash
# Runs every benchmark of the optimised build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/build.sh"
for b in "$root"/build/release/bench/bench_*; do
  [ -x "$b" ] && "$b"
done

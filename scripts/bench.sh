#!/usr/bin/env bash
# Builds the benchmarks optimised and runs each of them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
benches=$(sed -nE 's/^vrel_add_bench\(([a-z_]+).*/\1/p' "$root/bench/CMakeLists.txt")
# shellcheck disable=SC2086
VREL_BENCH=ON bash "$root/scripts/build.sh" $benches
for b in $benches; do
  "$root/build/release/bench/$b"
done

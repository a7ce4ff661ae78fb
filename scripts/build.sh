#!/usr/bin/env bash
# Optimised build of the programs and the simulators into build/release/bin; with arguments,
# only those targets (the benchmarks are targets too). VREL_JOBS sets the parallel jobs
# (default: the processors).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh"
jobs=${VREL_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$root
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$root/build/release" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DVREL_TESTS=OFF -DVREL_BENCH="${VREL_BENCH:-OFF}" >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  targets=(vessaview vrel_definition_files vessaterm rennatally lorvatally vrelsim vrelroot)
cmake --build "$root/build/release" --parallel "$jobs" --target "${targets[@]}"

#!/usr/bin/env bash
# Runs each demo command of the README on a copy of the demo scripts and their build step,
# whose cmake only checks the targets against this build tree, notes the parallel jobs and
# leaves, for each program target, a stand-in that notes its start. A demo that starts a
# program its build did not name fails as it would on a fresh clone (command not found), each
# demo must start the programs of its row, and it builds with the jobs VREL_JOBS gives (the
# processors without it).
set -euo pipefail
project=$1
tree=$2
ninja=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$ninja" -C "$tree" -t targets all > "$work/targets.txt"
sed -n 's/^\([^/:]*\): phony$/\1/p' "$work/targets.txt" > "$work/phony"
sed -n 's|^bin/\([^/:]*\): CXX_EXECUTABLE_LINKER.*|\1|p' "$work/targets.txt" > "$work/programs"

mkdir -p "$work/clone/scripts" "$work/tools"
cp "$project/scripts/demo.sh" "$project/scripts/report-demo.sh" "$project/scripts/build.sh" "$work/clone/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' > "$work/clone/scripts/deps.sh"
# Configuring does nothing; a build notes its jobs. The stand-ins write their names to
# descriptor 9, a pipe that this script holds open.
cat > "$work/tools/cmake" <<'STUB'
#!/usr/bin/env bash
set -euo pipefail
[ "$1" = --build ] || exit 0
bin=$2/bin
shift 2
jobs=
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --parallel) jobs=$2; shift 2 ;;
    --target) shift; targets=("$@"); break ;;
    *) shift ;;
  esac
done
echo "$jobs" >> "$DEMO_WORK/jobs"
mkdir -p "$bin"
for target in "${targets[@]}"; do
  grep -qx "$target" "$DEMO_WORK/phony" || { echo "no target $target" >&2; exit 1; }
  grep -qx "$target" "$DEMO_WORK/programs" || continue
  printf '#!/bin/sh\necho %s >&9\n' "$target" > "$bin/$target"
  chmod +x "$bin/$target"
done
STUB
# The demo's wait for the simulator lasts until the simulator's stand-in has started (30 s
# at most, then nothing is noted); the virtual display runs the program at once.
printf '#!/usr/bin/env bash\nread -r -t 30 -u 9 name && echo "$name" >> "$DEMO_WORK/started"\nexit 0\n' > "$work/tools/sleep"
printf '#!/bin/sh\n[ "$1" = -a ] && shift\nexec "$@"\n' > "$work/tools/xvfb-run"
chmod +x "$work/tools/sleep" "$work/tools/xvfb-run" "$work/tools/cmake"

failed=0
run() {  # run COMMAND DISPLAY EXPECTED [VREL_JOBS]
  local script mode name jobs
  read -r script mode <<<"$1"
  rm -f "$work/notes"
  : > "$work/started"
  : > "$work/jobs"
  mkfifo "$work/notes"
  exec 9<>"$work/notes"
  if ! env -u WAYLAND_DISPLAY -u VREL_JOBS ${4:+VREL_JOBS=$4} DISPLAY="$2" DEMO_WORK="$work" \
       PATH="$work/tools:$PATH" bash "$work/clone/scripts/$script" ${mode:+"$mode"} < /dev/null > "$work/output" 2>&1; then
    echo "FAIL: $1 (display '$2'):" >&2
    cat "$work/output" >&2
    failed=1
  fi
  jobs=$(tr "\n" " " < "$work/jobs")
  if [ "$jobs" != "${4:-$(nproc)} " ]; then
    echo "FAIL: $1 (VREL_JOBS '${4:-}') built with jobs '$jobs', not '${4:-$(nproc)}'" >&2
    failed=1
  fi
  while read -r -t 0 -u 9; do
    read -r -u 9 name
    echo "$name" >> "$work/started"
  done
  exec 9<&-
  local started
  started=$(tr "\n" " " < "$work/started")
  if [ "$started" != "$3 " ]; then
    echo "FAIL: $1 (display '$2') started '$started', not '$3'" >&2
    failed=1
  fi
}

# The runs on a display ask for jobs that the processors do not give, the others for none.
asked=$(($(nproc) + 1))
while IFS='|' read -r command expected; do
  run "$command" :0 "$expected" "$asked"
  # Without a display the terminal's demo only says that it needs one.
  [ "$command" = "demo.sh vessaterm" ] || run "$command" "" "$expected"
done <<'CASES'
demo.sh|vrelsim vessaview
demo.sh scsi|vrelsim vessaview
demo.sh vessaterm|vrelsim vessaterm
report-demo.sh|vrelroot rennatally
report-demo.sh lorvatally|vrelroot lorvatally
CASES
[ $failed -eq 0 ] && echo "every demo builds the programs it starts"
exit $failed

#!/usr/bin/env bash
# Runs each demo command of the README on a copy of the demo scripts whose build step only
# checks its targets against this build tree and leaves, for each program target, a stand-in
# that notes its start. A demo that starts a program its build did not name fails as it would
# on a fresh clone (command not found), and each demo must start the programs of its row.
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
cp "$project/scripts/demo.sh" "$project/scripts/report-demo.sh" "$work/clone/scripts/"
# The stand-ins write their names to descriptor 9, a pipe that this script holds open.
cat > "$work/clone/scripts/build.sh" <<'STUB'
#!/usr/bin/env bash
set -euo pipefail
bin=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/release/bin
mkdir -p "$bin"
[ $# -gt 0 ] || { echo "the demo names no targets to build" >&2; exit 1; }
for target in "$@"; do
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
chmod +x "$work/tools/sleep" "$work/tools/xvfb-run"

failed=0
run() {  # run COMMAND DISPLAY EXPECTED
  local script mode name
  read -r script mode <<<"$1"
  rm -f "$work/notes"
  : > "$work/started"
  mkfifo "$work/notes"
  exec 9<>"$work/notes"
  if ! env -u WAYLAND_DISPLAY DISPLAY="$2" DEMO_WORK="$work" PATH="$work/tools:$PATH" \
       bash "$work/clone/scripts/$script" ${mode:+"$mode"} < /dev/null > "$work/output" 2>&1; then
    echo "FAIL: $1 (display '$2'):" >&2
    cat "$work/output" >&2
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

while IFS='|' read -r command expected; do
  run "$command" :0 "$expected"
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

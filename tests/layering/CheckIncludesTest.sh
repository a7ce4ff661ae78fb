#!/usr/bin/env bash
# The include check passes on the project's tree, passes on a small tree whose includes run
# downward, and fails on each planted upward or unknown include.
set -euo pipefail
check=$1
project=$2
bash "$check" "$project"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
plant() { mkdir -p "$tree/$(dirname "$1")"; printf '#include "%s"\n' "$2" > "$tree/$1"; }
plant model/Records.h platform/afx/CString.h
plant link/Channel.h model/Records.h
plant applet/view/View.h connect/Dialog.h
bash "$check" "$tree"

for planted in "model/Up.h link/Channel.h" "platform/win/Up.h platform/ui/Wnd.h" \
               "connect/Up.h applet/view/View.h" "versionreport/Up.h model/Records.h" \
               "link/Side.h linker/Thing.h" "stray/File.h model/Records.h"; do
  read -r file included <<<"$planted"
  plant "$file" "$included"
  if bash "$check" "$tree" 2>/dev/null; then
    echo "not caught: $file including $included" >&2
    exit 1
  fi
  rm "$tree/$file"
done
echo "include check: every planted include caught"

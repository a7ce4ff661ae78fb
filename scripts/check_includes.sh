#!/usr/bin/env bash
# Fails when a source file includes from a layer above its own. Each folder may include its
# own files and those of the folders listed for it (the layers below it); tests, benchmarks
# and simulated peers may include anything but each other's programs.
# Usage: check_includes.sh [tree]   (default: the project's tree)
set -euo pipefail
tree=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

# folder: the folders below it that it may include.
rules=(
  "platform/win:"
  "platform/afx:platform/win"
  "platform/ui:platform/win platform/afx"
  "platform/ole:platform/win platform/afx platform/ui"
  "model:platform/win platform/afx"
  "link:platform/win platform/afx model"
  "commands:platform/win platform/afx model link"
  "applet/resources:platform/win platform/afx platform/ui"
  "applet/connect:platform model link commands applet/resources"
  "applet/physical:platform/win platform/afx platform/ui applet/resources"
  "applet/view:platform model link commands applet/resources applet/connect applet/physical"
  "dialogs:platform model link commands applet/resources applet/connect applet/physical applet/view"
  "applet/viewcmds:platform model link commands applet/resources applet/connect applet/physical applet/view dialogs"
  "applet/codeload:platform model link commands applet/resources applet/connect applet/physical applet/view"
  "applet/shell:platform model link commands applet dialogs"
  "terminal:platform model link commands applet/connect terminal"
  "versionreport:platform"
  "sim:platform model link sim"
  "tests:platform model link commands applet dialogs terminal versionreport sim tests"
  "bench:platform model link commands applet dialogs terminal versionreport sim tests"
)

# The rule of a file: the longest folder of the table that holds it.
rule_of() {
  local file=$1 best="" allowed="" entry folder
  for entry in "${rules[@]}"; do
    folder=${entry%%:*}
    if [[ $file == "$folder"/* && ${#folder} -gt ${#best} ]]; then
      best=$folder
      allowed=${entry#*:}
    fi
  done
  [ -n "$best" ] && echo "$best $allowed"
}

status=0
cd "$tree"
while IFS= read -r file; do
  rule=$(rule_of "$file") || { echo "$file: in no layer of the table" >&2; status=1; continue; }
  read -r own allowed <<<"$rule"
  while IFS= read -r included; do
    ok=0
    for folder in $own $allowed; do
      [[ $included == "$folder"/* ]] && { ok=1; break; }
    done
    if [ $ok -eq 0 ]; then
      echo "$file: includes \"$included\" from above its layer ($own)" >&2
      status=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file")
done < <(find . \( -path ./build -o -path ./.git \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print | sed 's|^\./||' | sort)
exit $status

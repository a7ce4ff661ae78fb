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
  "codeload:platform/win platform/afx model link"
  "connect:platform model link codeload"
  "applet/resources:platform/win platform/afx platform/ui connect"
  "applet/physical:platform/win platform/afx platform/ui applet/resources"
  "applet/view:platform model link commands connect applet/resources applet/physical"
  "applet/dialogs:platform model link commands connect applet/resources applet/physical applet/view"
  "applet/codeload:platform model link commands codeload connect applet/resources applet/physical applet/view"
  "applet/shell:platform model link commands connect applet"
  "terminal:platform model link commands codeload connect terminal"
  "versionreport:platform"
  "sim:platform model link sim"
  "tests:platform model link commands codeload connect applet terminal versionreport sim tests"
  "bench:platform model link commands codeload connect applet terminal versionreport sim tests"
)

cd "$tree"
find . \( -path ./build -o -path ./.git \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print |
  sed 's|^\./||' | sort |
  awk -v table="$(printf '%s\n' "${rules[@]}")" '
    BEGIN {
      count = split(table, entries, "\n")
      for (i = 1; i <= count; ++i) {
        at = index(entries[i], ":")
        folder[i] = substr(entries[i], 1, at - 1)
        below[i] = substr(entries[i], at + 1)
      }
    }
    # The rule of a file: the longest folder of the table that holds it.
    {
      file = $0
      best = 0
      for (i = 1; i <= count; ++i) {
        if (index(file, folder[i] "/") == 1 && (best == 0 || length(folder[i]) > length(folder[best]))) best = i
      }
      if (best == 0) {
        print file ": in no layer of the table" > "/dev/stderr"
        status = 1
        next
      }
      allowed = split(folder[best] " " below[best], may, " ")
      while ((getline line < file) > 0) {
        if (line !~ /^[ \t]*#[ \t]*include[ \t]+"[^"]+"/) continue
        included = line
        sub(/^[ \t]*#[ \t]*include[ \t]+"/, "", included)
        sub(/".*/, "", included)
        ok = 0
        for (j = 1; j <= allowed; ++j) if (index(included, may[j] "/") == 1) ok = 1
        if (!ok) {
          print file ": includes \"" included "\" from above its layer (" folder[best] ")" > "/dev/stderr"
          status = 1
        }
      }
      close(file)
    }
    END { exit status }'

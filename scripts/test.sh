#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (with the short fuzz runs), and with GCC,
# optimised, warnings as errors; the clang build runs its font and layout tests once more under
# each font set of tests/fonts, and its box and layout tests on a virtual X display under a
# window manager. Fails when any build or test fails.
# VREL_JOBS sets the parallel jobs (default: the processors).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/deps.sh"
jobs=${VREL_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$root
  # Debug information names the build folder; a clone elsewhere still hits the cache.
  export CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

# run_tests BUILD: every test once; only those labelled `timing` (bound by real time over real
# pseudo-terminals) get a second try on a loaded machine.
run_tests() {
  ctest --test-dir "$1" --output-on-failure --parallel "$jobs" --timeout 600 --no-tests=error -LE timing
  ctest --test-dir "$1" --output-on-failure --parallel "$jobs" --timeout 600 --no-tests=error -L timing \
        --repeat until-pass:2
}

# The tests of what a person sees of texts: the layout check of every dialog, page and sheet,
# fixed-pitch texts and box lines.
font_tests='^(Programs/DialogLayoutTest|DialogTest|PropertySheetTest|WizardTest|QtBoxTest|SystemConfigDlgTest|[A-Za-z]+(Sheet|Page|Dlg|Dlgs)Test)\.|^Terminal\.OutputArea|^AddVirtualDiskWizard\.Pictures|^AppletViewTest\.(Details|PanesAreLaidOutClean)'

# run_font_tests BUILD CONF MONOSPACE: the font tests under the font set tests/fonts/CONF, whose
# monospace font must be MONOSPACE (else its fonts are missing and the run would show nothing).
run_font_tests() {
  local conf="$root/tests/fonts/$2" shown
  shown=$(FONTCONFIG_FILE=$conf fc-match -f '%{family[0]}' monospace)
  if [ "$shown" != "$3" ]; then
    echo "tests/fonts/$2 gives \"$shown\" as the monospace font, not \"$3\"" >&2
    return 1
  fi
  FONTCONFIG_FILE=$conf ctest --test-dir "$1" --output-on-failure --parallel "$jobs" --timeout 600 --no-tests=error \
    -R "$font_tests" -LE timing
}

# run_x_tests BUILD CONF: the box and layout tests on a virtual X display of a desktop's size,
# where a window is sized again once it is shown, under a window manager that frames it with a
# title bar, under the font set tests/fonts/CONF; with a session bus of its own, as on a desktop.
# The server is not reset when its last client goes, so a test that connects then is not refused.
run_x_tests() {
  FONTCONFIG_FILE="$root/tests/fonts/$2" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    dbus-run-session -- bash "$root/scripts/window-manager.sh" \
    ctest --test-dir "$1" --output-on-failure --parallel "$jobs" --timeout 600 --no-tests=error -LE timing \
    -R '^(QtBoxTest|Programs/DialogLayoutTest)\.|^AppletViewTest\.PanesAreLaidOutClean'
}

clang_build="$root/build/test"
cmake -S "$root" -B "$clang_build" -G Ninja "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVREL_SANITIZE=ON -DVREL_FUZZ=ON -DVREL_BENCH=OFF
cmake --build "$clang_build" --parallel "$jobs"
run_tests "$clang_build"
run_font_tests "$clang_build" noto.conf "Noto Sans Mono"
run_font_tests "$clang_build" dejavu.conf "DejaVu Sans Mono"
run_x_tests "$clang_build" noto.conf
run_x_tests "$clang_build" dejavu.conf

gcc_build="$root/build/gcc"
cmake -S "$root" -B "$gcc_build" -G Ninja "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS=-Werror \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DVREL_BENCH=ON
cmake --build "$gcc_build" --parallel "$jobs"
run_tests "$gcc_build"

#!/usr/bin/env bash
# Starts the editor under Xvfb with a file and writes a PNG of the screen.
#   scripts/screenshot.sh [-s WIDTHxHEIGHT] [-m MENU] [-p] [-b BUILD_DIR] FILE OUT.png
# -s  the window size (the editor fills the virtual screen), 1024x700 by default
# -m  the menu to open by position: "3" is the fourth menu, "3.4" also opens its fifth item's
#     submenu
# -p  open the pop-up menu of the editor instead
set -euo pipefail
cd "$(dirname "$0")/.."

size=1024x700
menu=""
popup=0
build=build
while getopts "s:m:pb:" opt; do
  case $opt in
    s) size=$OPTARG ;;
    m) menu=$OPTARG ;;
    p) popup=1 ;;
    b) build=$OPTARG ;;
    *) sed -n '2,8p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -ne 2 ]; then
  sed -n '2,8p' "$0" >&2
  exit 2
fi
file=$1
out=$(realpath -m "$2")

scripts/install-deps.sh
if [ ! -x "$build/src/app/trelvo2" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELVO2_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j2 --target trelvo2
fi

TRELVO2_SCREENSHOT="$out" TRELVO2_SCREENSHOT_MENU="$menu" TRELVO2_SCREENSHOT_POPUP="$popup" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  xvfb-run -a -s "-screen 0 ${size}x24" "$build/src/app/trelvo2" "$file"
echo "$out"

#!/usr/bin/env bash
# Starts the editor under Xvfb with a file and writes a PNG of the screen.
#   scripts/screenshot.sh [-s WIDTHxHEIGHT] [-m MENU] [-p] [-a ACTION] [-b BUILD_DIR] FILE OUT.png
# -s  the window size (the editor fills the virtual screen), 1024x700 by default
# -m  the menu to open by position: "3" is the fourth menu, "3.4" also opens its fifth item's
#     submenu
# -p  open the pop-up menu of the editor instead
# -a  run the menu item or button of this object name (e.g. Mfonttext); its dialog is pictured
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  sed -n '2,8p' "$0" >&2
  exit 2
}

size=1024x700
args=()
build=build
while getopts "s:m:pa:b:" opt; do
  case $opt in
    s) size=$OPTARG ;;
    m) args+=(--menu "$OPTARG") ;;
    p) args+=(--popup) ;;
    a) args+=(--action "$OPTARG") ;;
    b) build=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] || usage
file=$1
out=$(realpath -m "$2")

scripts/install-deps.sh
# The picture comes from a tool of its own, so that the program carries no screenshot mode.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELVO2_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target trelvo2-screenshot

ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" \
  xvfb-run -a -s "-screen 0 ${size}x24" "$build/tools/screenshot/trelvo2-screenshot" \
  "${args[@]}" "$out" "$file"
echo "$out"

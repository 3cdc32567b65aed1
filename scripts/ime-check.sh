#!/usr/bin/env bash
# A manual check of Japanese input through a real input method: the editor runs under Xvfb with
# fcitx5 and Mozc, romaji is typed with xdotool, and the screen is pictured while the candidate
# window shows and again after the commit.
#   scripts/ime-check.sh [-b BUILD_DIR] [-s WIDTHxHEIGHT] OUT_DIR
# Writes into OUT_DIR: for a word typed at the end of the line 1-preedit.png (romaji typed, not
# converted), 2-candidates.png (converted, the candidate list open), 3-committed.png (after
# Return); for a phrase typed at the line start 4-segments.png (converted into segments),
# 5-segment-candidates.png (the first segment's candidates), 6-committed.png; 7-selection.png (a
# selection over both widths); 8-caret.png (the caret at rest); document.txt (the document saved
# with Ctrl+S, Shift_JIS). Look at the pictures: the composing text underlined at the caret, the
# segment being converted marked, the candidate window at the caret, the text in the document
# afterwards. QT_SCALE_FACTOR=2 in the environment checks the same at twice the scale.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  sed -n '5p' "$0" >&2
  exit 2
}

build=build
size=1024x700
prepared=false  # -r: installed and built already, only the check is left (the second stage)
work=""         # -w: the scratch folder the first stage made
while getopts "b:s:rw:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    s) size=$OPTARG ;;
    r) prepared=true ;;
    w) work=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || usage
out=$(realpath -m "$1")
mkdir -p "$out"

# Installs what the check needs and builds the editor; as root, runs the check itself as a user
# of its own and does not return.
prepare() {
  scripts/install-deps.sh
  ime_packages=(fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus-x11 xdotool)
  missing=()
  for p in "${ime_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >/dev/null
  fi

  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELVO2_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build "$build" -j2 --target trelvo2

  # Mozc's server refuses to run as root (it stays in direct input then): as root, the check
  # runs as a user of its own.
  if [ "$(id -u)" -eq 0 ]; then
    user=trelvo2-ime
    id "$user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    chown -R "$user" "$out"
    work=$(mktemp -d)
    chown "$user" "$work"
    status=0
    runuser -u "$user" -- "$0" -r -w "$work" -b "$build" -s "$size" "$out" || status=$?
    # Mozc's server outlives the session; every process of this user belongs to the check.
    pkill -u "$user" 2>/dev/null || true
    sleep 0.5
    rm -rf "$work"
    exit $status
  fi
}

if ! $prepared; then prepare; fi
program=$(realpath "$build/src/app/trelvo2")

# A home of its own: the input method's settings and the editor's stay out of the user's.
own_work=false
if [ -z "$work" ]; then
  work=$(mktemp -d)
  own_work=true
fi
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "${DBUS_SESSION_BUS_PID:-}" ]; then kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true; fi
  if $own_work; then rm -rf "$work" 2>/dev/null || true; fi
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Mozc is the group's only input method, so it is the active one from the start, in hiragana.
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=mozc
Layout=

[GroupOrder]
0=Default
EOF
cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'EOF'
[Behavior]
ActiveByDefault=True
ShareInputState=All
ShowInputMethodInformation=False
EOF
cat >"$XDG_CONFIG_HOME/fcitx5/conf/mozc.conf" <<'EOF'
InitialMode=Hiragana
Vertical=True
EOF

# The document: one line of text, the caret is put at its end.
printf 'abc \x93\xfa\x96\x7b\x8c\xea ' >"$work/doc.txt"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

eval "$(dbus-launch --sh-syntax)"
fcitx5 --disable=notificationitem,kimpanel >"$out/fcitx5.log" 2>&1 &
pids+=($!)
# Asked without starting it: a call to fcitx5 itself would have D-Bus start a second one.
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true && break
  sleep 0.1
done

export QT_IM_MODULE=fcitx ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
unset QT_QPA_PLATFORM
"$program" "$work/doc.txt" >"$out/editor.log" 2>&1 &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --pid "${pids[-1]}" 2>/dev/null | tail -1)
sleep 2
# Without a window manager the keyboard follows the pointer.
xdotool windowfocus "$window" mousemove --window "$window" 300 200 2>/dev/null || true
xdotool key --window "$window" ctrl+End
sleep 0.5
fcitx5-remote -s mozc || true
fcitx5-remote -o || true
sleep 0.5

shot() {
  sleep 1.5
  import -window root "$out/$1"
  echo "$out/$1"
}

# One word at the end of the line: composing, then converted with the candidate list open.
xdotool type --delay 120 nihongo
shot 1-preedit.png
xdotool key space
sleep 0.5
xdotool key space
shot 2-candidates.png
xdotool key Return
shot 3-committed.png
# A phrase of several segments at the start of the line, after the caret moved there.
xdotool key Home
xdotool type --delay 120 kyouhaiitenkidesu
xdotool key space
shot 4-segments.png
xdotool key space
shot 5-segment-candidates.png
xdotool key Return
shot 6-committed.png
# A selection over characters of both widths, to see cells, caret and selection together.
xdotool key End shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left
shot 7-selection.png
# The caret at rest: it stops blinking, shown, after a while.
xdotool key End
sleep 11
import -window root "$out/8-caret.png"
echo "$out/8-caret.png"
xdotool key ctrl+s
sleep 1
cp "$work/doc.txt" "$out/document.txt"
echo "fcitx5: $(fcitx5-remote -n 2>/dev/null) state $(fcitx5-remote 2>/dev/null)"

#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a Linux desktop expects of it:
# every file in its place, the desktop entry and the AppStream metadata valid, the man page
# rendered with every command, the bash completion offering the commands.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

app=jp.ombrel.Trelvo2
for file in bin/trelvo2 bin/trelvo2-cli \
  share/doc/trelvo2/index.html share/doc/trelvo2/style.css share/doc/trelvo2/window.png \
  share/doc/trelvo2/recipes/mail-to-text.recipe \
  share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
  share/icons/hicolor/scalable/apps/trelvo2.svg \
  share/icons/hicolor/48x48/apps/trelvo2.png share/icons/hicolor/256x256/apps/trelvo2.png \
  share/man/man1/trelvo2-cli.1 share/man/man1/trelvo2.1 \
  share/bash-completion/completions/trelvo2-cli; do
  [ -s "$prefix/$file" ] || fail "missing $file"
done
[ -x "$prefix/bin/trelvo2" ] && [ -x "$prefix/bin/trelvo2-cli" ] || fail "programs not executable"
for size in 48 256; do
  grep -q "$size x $size" <<<"$(file "$prefix/share/icons/hicolor/${size}x$size/apps/trelvo2.png")" ||
    fail "icon of $size px has another size"
done

desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop entry"
grep -qx 'MimeType=text/plain;' "$prefix/share/applications/$app.desktop" || fail "MimeType"
grep -qx 'Categories=Utility;TextEditor;' "$prefix/share/applications/$app.desktop" ||
  fail "Categories"
grep -q '^Name\[ja\]=' "$prefix/share/applications/$app.desktop" || fail "Japanese name"
# The window's class (the application name) ties it to the entry on X11.
grep -qx 'StartupWMClass=Trelvo2' "$prefix/share/applications/$app.desktop" || fail "StartupWMClass"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null ||
  fail "AppStream metadata"

# One version everywhere: the project's, as the AppStream metadata and both man pages give it.
version=$(sed -n 's/^project(Trelvo2 VERSION \([0-9.]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ -n "$version" ] || fail "no project version"
grep -qF "<release version=\"$version\"" "$prefix/share/metainfo/$app.metainfo.xml" ||
  fail "AppStream release is not $version"
for page in trelvo2 trelvo2-cli; do
  grep -qF "\"Trelvo2 $version\"" "$prefix/share/man/man1/$page.1" || fail "$page.1 is not $version"
done
grep -q 'trelvo2-cli(1)' <<<"$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/trelvo2.1" 2>&1)" ||
  fail "trelvo2.1 does not render"

# Every command of the table, with its Japanese caption as the menu shows it (the mnemonic's
# letter without its "&"), in the rendered page.
export ASAN_OPTIONS=detect_leaks=0
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/trelvo2-cli.1" 2>&1) ||
  fail "man -l"
# Blanks compared away: the page shows a full-width blank as two narrow ones.
squeezed=$(sed 's/[ 　]//g' <<<"$page")
while read -r name caption; do
  grep -qF -- "$name" <<<"$page" || fail "man page lacks $name"
  grep -qF -- "$(sed 's/[ 　]//g; s/&//g' <<<"$caption")" <<<"$squeezed" ||
    fail "man page lacks the caption of $name"
done < <("$prefix/bin/trelvo2-cli" --list | grep -v '^ ')
grep -qF -- '--phrase=' <<<"$page" || fail "man page lacks the parameters"
! grep -qF -- '(&' <<<"$page" || fail "man page shows a mnemonic's &"

# The completion offers the commands and the options of the command named. Outputs are taken
# whole before grep -q reads them: under pipefail, a writer cut off by grep's early exit would
# fail the check at random.
completions() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
           _trelvo2_cli; printf "%s\n" "${COMPREPLY[@]}"' _ \
    "$prefix/share/bash-completion/completions/trelvo2-cli" "$prefix/bin/trelvo2-cli" "$@"
}
grep -qx delete-empty-lines <<<"$(completions -c delete-empty)" || fail "completion of commands"
grep -qx -- --phrase= <<<"$(completions -c delete-phrase --ph)" || fail "completion of parameters"
# The general options come from --help.
[ "$(completions --se)" = "--select=" ] || fail "completion of valued options"
grep -qx -- --command <<<"$(completions -)" || fail "completion of options"
echo "installed and checked in $prefix"

#!/usr/bin/env bash
# Times every trelvo2-cli command on one generated Shift_JIS corpus, next to the nearest standard
# tool and the plain copy limit, and measures the peak memory of each command.
#
# Usage: bench/run.sh [SIZE_MB]      SIZE_MB 1..100 (default 100; 1 MB = 2^20 bytes)
# Environment: RUNS (timed runs per command, default 5), WARMUP (default 1), BIG_MB (the size of
# the streamed input, default 5120).
set -euo pipefail

size_mb=${1:-100}
if [[ ! $size_mb =~ ^[0-9]+$ ]] || ((size_mb < 1 || size_mb > 100)); then
  echo "usage: $0 [SIZE_MB]   (1..100)" >&2
  exit 2
fi
runs=${RUNS:-5}
warmup=${WARMUP:-1}

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-bench
out=$root/bench/out
mkdir -p "$out"

# The peers work on bytes, which is both their fastest mode and the right one for Shift_JIS.
export LC_ALL=C

install_package() {
  echo "installing $1" >&2
  if ! { apt-get update -qq && apt-get install -y -qq "$1"; } >/dev/null 2>&1; then
    echo "could not install $1" >&2
    return 1
  fi
}

[[ -x /usr/bin/time ]] || install_package time
command -v hyperfine >/dev/null 2>&1 || install_package hyperfine || true
# Peers of the character-code rows; rows whose peer is missing are left out.
command -v nkf >/dev/null 2>&1 || install_package nkf || true
command -v uudecode >/dev/null 2>&1 || install_package sharutils || true

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTRELVO2_BUILD_APP=OFF \
    -DTRELVO2_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target trelvo2-cli trelvo2-make-corpus >/dev/null
cli=$build/src/cli/trelvo2-cli
gen=$build/bench/trelvo2-make-corpus

corpus=$out/corpus-${size_mb}mb.txt
size_bytes=$((size_mb * 1024 * 1024))
if [[ ! -f $corpus || $gen -nt $corpus || $(stat -c %s "$corpus") -ne $size_bytes ]]; then
  echo "generating $corpus" >&2
  "$gen" "$size_mb" "$corpus"
fi

# Prints the median wall time in seconds of the shell command $1.
median_seconds() {
  if command -v hyperfine >/dev/null 2>&1; then
    hyperfine --shell=bash --style=none --warmup "$warmup" --runs "$runs" \
      --export-csv "$out/hyperfine.csv" "$1" >/dev/null || return 1
    # The command column may hold commas, so count the median from the end of the record.
    awk -F, 'NR == 2 { printf "%.3f\n", $(NF - 4) }' "$out/hyperfine.csv"
  else
    local i times=()
    for ((i = 0; i < warmup; i++)); do bash -c "$1" || return 1; done
    for ((i = 0; i < runs; i++)); do
      /usr/bin/time -f %e -o "$out/time.txt" bash -c "$1" || return 1
      times+=("$(cat "$out/time.txt")")
    done
    printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { printf "%.3f\n", t[int((NR + 1) / 2)] }'
  fi
}

mb_per_s() { awk -v b="$size_bytes" -v s="$1" 'BEGIN { printf "%.0f", b / 1048576 / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# A Japanese UTF-8 locale for the locale-aware peer sort, made when the system has none.
ja_locale=ja_JP.UTF-8
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  if ! localedef -i ja_JP -f UTF-8 "$ja_locale" >/dev/null 2>&1; then
    echo "could not make the locale $ja_locale" >&2
  fi
fi

echo "timing the copy limit" >&2
pipe_s=$(median_seconds "cat '$corpus' | cat >/dev/null")
copy_s=$(median_seconds "cat '$corpus' >'$out/copy.txt'")

# command and its options | peers, separated by '|'. Peers read the corpus from stdin and, like the CLI, write to a
# file: GNU grep stops at the first selected line when its output is /dev/null.
cr="\$'\\r'"
benchmarks=(
  "delete-empty-lines|grep -a -v -x $cr|sed '/^\\r\$/d'"
  "delete-tabs|tr -d '\\t'"
  "trim-right|sed 's/[ \\t]*\\r\$/\\r/'"
  "delete-blanks|tr -d ' '"
  "trim-left"
  "delete-wide-blanks"
  "delete-leading-tabs"
  "delete-line-breaks"
  "delete-phrase --phrase=the|sed 's/the//g'"
  "delete-phrases --list=$root/bench/phrases.txt|sed -e 's/the//g' -e 's/abc//g'"
  "delete-lines-with --phrase=the|grep -a -v -F the"
  "extract-lines-with --phrase=the|grep -a -F the"
  "delete-lines-with-any --list=$root/bench/phrases20.txt|grep -a -v -F -f $root/bench/phrases20.txt"
  # The regular expressions never match from a trail byte, as the byte-wise peers may: their
  # results are timed, not compared.
  "delete-lines-matching --regex=the --fold=0|grep -a -v -E the"
  "delete-lines-matching --regex=th[a-z] --fold=0|grep -a -v -E 'th[a-z]'"
  "extract-lines-matching --regex=the --fold=0|grep -a -E the"
  "extract-lines-matching --regex=th[a-z] --fold=0|grep -a -E 'th[a-z]'"
  # No literal prefix: every letter may start a match, and only the x after them is required.
  "extract-lines-matching --regex=[a-z]+x --fold=0|grep -a -E '[a-z]+x'"
  # Folded (the default): case and the width of letters, digits and katakana do not count.
  "delete-lines-matching --regex=the|grep -a -v -i -E the"
  "delete-selection --select=0,1000|tail -c +1001"
  "delete-duplicate-lines|uniq"
  "sort-lines|sort -f|LC_ALL=$ja_locale sort -f"
  "sort-lines-descending|sort -f -r"
  "delete-repeated-items --columns=5|uniq -w 4"
  "delete-line --line=1000|sed '1000d'"
  "delete-columns --start=3 --width=4|cut -b 1-2,7-"
  "extract-columns --start=3 --width=4|cut -b 3-6"
  "delete-end-columns --count=3|sed 's/.\\{0,3\\}\\r\$/\\r/'"
  "number-lines-left|nl -ba -w 7 -s ' '"
  "number-lines-right-comma|awk '{ print \$0 \",\" NR }'"
  "serial-numbers --pattern=X000000 --start=1|awk '{ printf \"X%06d %s\\n\", NR, \$0 }'"
  "break-at-column --column=72|fold -b -w 72"
  "break-at-column-with --column=72 --text=-"
  "insert-at-column --column=10 --text=X|sed 's/^\\(.\\{9\\}\\)\\(..\\)/\\1X\\2/'"
  "break-before --text=the|sed 's/the/\\r\\nthe/gI'"
  "break-after --text=the|sed 's/the/the\\r\\n/gI'"
  "tabs-to-blanks|tr '\\t' ' '"
  "tabs-to-commas|tr '\\t' ','"
  "tabs-to-underscores|tr '\\t' '_'"
  # rev reads characters of the locale and stops at the first Shift_JIS byte under C, so it
  # reverses the characters of the same text in UTF-8; perl reverses bytes, a lighter job.
  "reverse-lines|perl -ne 'chomp; print scalar reverse(\$_), \"\\n\"'|LC_ALL=C.UTF-8 rev <(iconv -f CP932 -t UTF-8 '$corpus')"
  "records-comma --lines=3|paste -d, - - -"
  "records-double-quoted --lines=3|paste -d, - - -"
  "records-tab --lines=3|paste - - -"
  "records-joined --lines=3|paste -d '\\0' - - -"
  "records-hex --delimiter=2C --lines=3|paste -d, - - -"
  "records-text --delimiter=: --lines=3|paste -d: - - -"
  # The corpus is plain text with a few non-breaking tags, not HTML: these rows time the scan
  # joining every line into one; the peers only strip tags and clean up line by line.
  "html-to-text|sed -e 's/<[^>]*>//g'"
  "html-to-text-all|sed -e 's/<[^>]*>//g' -e 's/\\t//g' -e 's/^[ ]*//' -e '/^\\r\$/d'"
  "html-to-text-tabs|sed -e 's/<[^>]*>//g' -e 's/\\t//g' -e '/^\\r\$/d'"
  "html-to-text-empty|sed -e 's/<[^>]*>//g' -e '/^\\r\$/d'"
  "replace-all --find=the --replace=THE|sed 's/the/THE/g'|perl -pe 's/the/THE/g'"
  "replace-regex --find=the --replace=THE --fold=0|sed -E 's/the/THE/g'"
  "replace-regex --find=th[a-z] --replace=THE --fold=0|sed -E 's/th[a-z]/THE/g'"
  "replace --find=the --replace=THE --match-case|sed 's/the/THE/g'"
  "count-characters|wc -m"
  # A chain of commands that carry nothing from piece to piece, on one thread and on two.
  "trim-right -c delete-empty-lines --jobs=1|sed -e 's/[ \t]*\r\$/\r/' -e '/^\r\$/d'"
  "trim-right -c delete-empty-lines --jobs=2|sed -e 's/[ \t]*\r\$/\r/' -e '/^\r\$/d'"
)
# Character codes: width conversions and the hex views.
benchmarks+=(
  "half-to-full"
  "full-to-half"
  "wide-blanks-to-blanks|sed 's/\x81\x40/  /g'"
  "hex-dump|xxd|od -An -tx1"
  "hex-under-lines"
)
if command -v nkf >/dev/null 2>&1; then
  benchmarks+=("half-kana-to-full|nkf -s -S -X")
else
  benchmarks+=("half-kana-to-full")
fi
# Commands whose result must equal the first peer's byte for byte on this corpus.
same_as_peer=" replace-all delete-empty-lines delete-tabs delete-blanks delete-lines-with extract-lines-with delete-lines-with-any delete-duplicate-lines "
# Streamed commands whose pieces cost little more than their copy: within 1.5 times the copy.
near_copy=" delete-empty-lines delete-tabs delete-blanks delete-wide-blanks trim-left trim-right delete-leading-tabs delete-line-breaks delete-duplicate-lines delete-columns extract-columns delete-end-columns "

row() { printf '%-22s %8s %7s  %-32s %8s %6s %7s %8s %8s %5s\n' "$@"; }
rows=()
failures=0
misses=()
for entry in "${benchmarks[@]}"; do
  IFS='|' read -r -a parts <<<"$entry"
  command=${parts[0]}
  name=${command%% *}
  [[ $command == *--jobs=* ]] && name+=",jobs=${command##*--jobs=}"
  result=$out/cli.$name.txt
  echo "timing $command" >&2
  # shellcheck disable=SC2086 # the options after the command's name are words of their own
  if ! /usr/bin/time -f %M -o "$out/rss.txt" "$cli" -c $command "$corpus" >"$result"; then
    echo "trelvo2-cli -c $command failed" >&2
    rows+=("$(row "$name" FAILED - - - - - - - -)")
    failures=$((failures + 1))
    continue
  fi
  rss_kb=$(tail -n 1 "$out/rss.txt")
  rss_mb=$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')
  rss_ratio=$(awk -v k="$rss_kb" -v b="$size_bytes" 'BEGIN { printf "%.2f", k * 1024 / b }')
  ours=$(median_seconds "'$cli' -c $command '$corpus' >'$result'")
  x_copy=$(ratio "$ours" "$copy_s")
  awk -v r="$rss_ratio" 'BEGIN { exit !(r > 3) }' && misses+=("$command: peak RSS ${rss_ratio}x the file")
  copy_limit=3
  [[ $near_copy == *" $name "* ]] && copy_limit=1.5
  awk -v r="$x_copy" -v l="$copy_limit" 'BEGIN { exit !(r > l) }' &&
    misses+=("$command: ${x_copy}x the copy time")
  if ((${#parts[@]} == 1)); then
    rows+=("$(row "$name" "$ours" "$(mb_per_s "$ours")" "(none)" - - "$x_copy" \
      "$rss_mb" "$rss_ratio" -)")
    continue
  fi
  for ((p = 1; p < ${#parts[@]}; p++)); do
    peer=${parts[p]}
    peer_result=$out/peer.$name.$p.txt
    peer_s=$(median_seconds "$peer <'$corpus' >'$peer_result'")
    speedup=$(ratio "$peer_s" "$ours")
    awk -v r="$speedup" 'BEGIN { exit !(r < 2) }' && misses+=("$command: not 2x faster than $peer")
    same=-
    if ((p == 1)) && [[ $same_as_peer == *" $name "* ]]; then
      if cmp -s "$result" "$peer_result"; then same=yes; else same=NO; fi
      [[ $same == yes ]] || misses+=("$command: output differs from $peer")
    fi
    if ((p == 1)); then
      rows+=("$(row "$name" "$ours" "$(mb_per_s "$ours")" "$peer" "$peer_s" \
        "$speedup" "$x_copy" "$rss_mb" "$rss_ratio" "$same")")
    else
      rows+=("$(row "" "" "" "$peer" "$peer_s" "$speedup" "" "" "" "$same")")
    fi
  done
done
# Mail: the corpus in JIS, Base64 in lines of 60, each line one encoded word of a header; and the
# same openings with no "?=" anywhere, which leave every word open.
mail_words() {
  iconv -f CP932 -t ISO-2022-JP -c | base64 -w 60 | sed 's/.*/Subject: =?ISO-2022-JP?B?&?=/'
}
mail_words_unclosed() {
  iconv -f CP932 -t ISO-2022-JP -c | base64 -w 60 | sed 's/.*/=?ISO-2022-JP?B?&/'
}
export -f mail_words mail_words_unclosed
# Reading other encodings: the corpus is first converted into the encoding (by the command
# before the first '|'), then read by trelvo2-cli with the options after it and by each peer.
# Row: label|make the input from the corpus (empty: the corpus itself)|our options|peers...
open_benchmarks=(
  "open=euc|iconv -f CP932 -t EUC-JP -c|--open=euc|iconv -f EUC-JP -t CP932|nkf -s"
  "open=jis|iconv -f CP932 -t ISO-2022-JP -c|--open=jis|iconv -f ISO-2022-JP -t CP932"
  "open=base64|base64 -w 76|--open=base64|base64 -d"
  "open=uu|uuencode corpus|--open=uu|uudecode -o /dev/stdout"
  "open=mail-header|mail_words|--open=mail-header|nkf -j -mB"
  "open=mail-header unclosed|mail_words_unclosed|--open=mail-header|nkf -j -mB"
  "to=utf-8||--to=utf-8|iconv -f CP932 -t UTF-8"
)
for entry in "${open_benchmarks[@]}"; do
  IFS='|' read -r -a parts <<<"$entry"
  name=${parts[0]}
  input=$corpus
  if [[ -n ${parts[1]} ]]; then
    command -v "${parts[1]%% *}" >/dev/null 2>&1 || continue
    input=$out/input.${name//[^a-z0-9]/_}.txt
    bash -c "${parts[1]}" <"$corpus" >"$input"
  fi
  result=$out/cli.open.txt
  echo "timing $name" >&2
  # shellcheck disable=SC2086 # the options are words of their own
  if ! /usr/bin/time -f %M -o "$out/rss.txt" "$cli" ${parts[2]} "$input" >"$result"; then
    rows+=("$(row "$name" FAILED - - - - - - - -)")
    failures=$((failures + 1))
    continue
  fi
  rss_kb=$(tail -n 1 "$out/rss.txt")
  rss_mb=$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')
  in_bytes=$(stat -c %s "$input")
  rss_ratio=$(awk -v k="$rss_kb" -v b="$in_bytes" 'BEGIN { printf "%.2f", k * 1024 / b }')
  ours=$(median_seconds "'$cli' ${parts[2]} '$input' >'$result'")
  x_copy=$(ratio "$ours" "$copy_s")
  awk -v r="$rss_ratio" 'BEGIN { exit !(r > 3) }' && misses+=("$name: peak RSS ${rss_ratio}x the file")
  first=1
  for ((p = 3; p < ${#parts[@]}; p++)); do
    peer=${parts[p]}
    command -v "${peer%% *}" >/dev/null 2>&1 || continue
    peer_s=$(median_seconds "$peer <'$input' >'$out/peer.open.txt'")
    speedup=$(ratio "$peer_s" "$ours")
    awk -v r="$speedup" 'BEGIN { exit !(r < 2) }' && misses+=("$name: not 2x faster than $peer")
    if ((first)); then
      rows+=("$(row "$name" "$ours" "$(mb_per_s "$ours")" "$peer" "$peer_s" "$speedup" \
        "$x_copy" "$rss_mb" "$rss_ratio" -)")
      first=0
    else
      rows+=("$(row "" "" "" "$peer" "$peer_s" "$speedup" "" "" "" -)")
    fi
  done
  rm -f "$out"/input.*.txt
done
# Searches on inputs made to defeat a screen by first and last bytes: long periodic patterns
# and many phrases that share their start. Each has its own input; the corpus size does not
# apply. Row: label|input|our options|peer (stdin is the input)|file the peer and we must agree on
# ("same" to compare the outputs).
adversarial=$out/adversarial
mkdir -p "$adversarial"
# 1 MB of "a" in one line with a 10,000-byte text of "a" broken by one "b" in its middle, which
# ends the input: every start position passes the screen.
perl -e 'print "a" x 1048576, "a" x 5000, "b", "a" x 4999' >"$adversarial/a-1mb.txt"
perl -e 'print "a" x 5000, "b", "a" x 4999' >"$adversarial/text-10000.txt"
# 5 MB of lines of 100,000 "A" and a 1,000-byte find text of "a" and one "b", case ignored.
perl -e 'print "A" x 100000, "\r\n" for 1 .. 52; print "a" x 500, "B", "a" x 499' >"$adversarial/a-5mb.txt"
perl -e 'print "a" x 500, "b", "a" x 499' >"$adversarial/find-1000.txt"
# 5 MB of lines of "a", where the 16 "a" that 2,000 phrases start with stand at every byte.
perl -e 'printf "aaaaaaaaaaaaaaaa%04d\r\n", $_ for 0 .. 1999' >"$adversarial/phrases-2000.txt"
perl -e 'print "a" x 118, "\r\n" while ($n += 120) <= 5242880' >"$adversarial/prefix-5mb.txt"
adversarial_benchmarks=(
  "break-before 10KB text|$adversarial/a-1mb.txt|-c break-before --text=$(cat "$adversarial/text-10000.txt")|grep -a -c -F -i -f $adversarial/text-10000.txt|"
  "replace -i 1KB text|$adversarial/a-5mb.txt|-c replace --find=$(cat "$adversarial/find-1000.txt") --replace=X|grep -a -c -F -i -f $adversarial/find-1000.txt|"
  "lines-with-any 2000|$adversarial/prefix-5mb.txt|-c delete-lines-with-any --list=$adversarial/phrases-2000.txt|grep -a -v -F -f $adversarial/phrases-2000.txt|same"
)
for entry in "${adversarial_benchmarks[@]}"; do
  IFS='|' read -r label input options peer compare <<<"$entry"
  result=$out/cli.adversarial.txt
  echo "timing $label" >&2
  # shellcheck disable=SC2086 # the options are words of their own
  if ! /usr/bin/time -f %M -o "$out/rss.txt" "$cli" $options "$input" >"$result"; then
    rows+=("$(row "${label%% *}" FAILED - - - - - - - -)")
    failures=$((failures + 1))
    continue
  fi
  in_bytes=$(stat -c %s "$input")
  rss_kb=$(tail -n 1 "$out/rss.txt")
  rss_mb=$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')
  rss_ratio=$(awk -v k="$rss_kb" -v b="$in_bytes" 'BEGIN { printf "%.2f", k * 1024 / b }')
  ours=$(median_seconds "'$cli' $options '$input' >'$result'")
  peer_s=$(median_seconds "$peer <'$input' >'$out/peer.adversarial.txt' || true")
  speedup=$(ratio "$peer_s" "$ours")
  awk -v r="$speedup" 'BEGIN { exit !(r < 2) }' && misses+=("$label: not 2x faster than ${peer%% -f*}")
  same=-
  if [[ $compare == same ]]; then
    if cmp -s "$result" "$out/peer.adversarial.txt"; then same=yes; else same=NO; fi
    [[ $same == yes ]] || misses+=("$label: output differs from ${peer%% -f*}")
  fi
  rows+=("$(row "$label" "$ours" "$(awk -v b="$in_bytes" -v s="$ours" 'BEGIN { printf "%.0f", b / 1048576 / s }')" \
    "${peer%% -f*}" "$peer_s" "$speedup" - "$rss_mb" "$rss_ratio" "$same")")
done
rm -rf "$adversarial"
# Peak memory on the inputs that cost the most per byte: many short lines, empty lines, one
# long line. The sorts may take 3 times the document plus 16 bytes per line, the others 3 times
# the larger of the document and the result. Row: label|input|our options|limit (sort or other).
memory=$out/memory
mkdir -p "$memory"
echo "making the memory inputs" >&2
perl -e 'srand(7); print map({ chr(97 + int rand 26) } 0 .. int rand 4), "\r\n" for 1 .. 20_000_000' \
  >"$memory/short-lines.txt"
perl -e 'print "\r\n" x 26_214_400' >"$memory/empty-lines.txt"
perl -e 'print "a\x82\xa0" x 17_476_267' >"$memory/one-line.txt"
memory_benchmarks=(
  "sort-lines, 20M short lines|$memory/short-lines.txt|-c sort-lines|sort"
  "sort-lines-descending, 20M short lines|$memory/short-lines.txt|-c sort-lines-descending|sort"
  "sort-lines, 50 MB of empty lines|$memory/empty-lines.txt|-c sort-lines|sort"
  "delete-duplicate-lines, 20M short lines|$memory/short-lines.txt|-c delete-duplicate-lines|other"
  "delete-duplicate-lines, 50 MB of empty lines|$memory/empty-lines.txt|-c delete-duplicate-lines|other"
  "break-at-column 1, a 50 MB line|$memory/one-line.txt|-c break-at-column --column=1|other"
)
memory_rows=()
memory_row() { printf '%-46s %9s %9s %10s %9s %7s %6s\n' "$@"; }
for entry in "${memory_benchmarks[@]}"; do
  IFS='|' read -r label input options limit_kind <<<"$entry"
  result=$out/cli.memory.txt
  echo "measuring $label" >&2
  # shellcheck disable=SC2086 # the options are words of their own
  if ! /usr/bin/time -f '%M %e' -o "$out/rss.txt" "$cli" $options "$input" >"$result"; then
    memory_rows+=("$(memory_row "$label" FAILED - - - - -)")
    failures=$((failures + 1))
    continue
  fi
  read -r rss_kb seconds < <(tail -n 1 "$out/rss.txt")
  in_bytes=$(stat -c %s "$input")
  out_bytes=$(stat -c %s "$result")
  lines=$(grep -c $'\r$' "$input" || true)
  limit=$(awk -v kind="$limit_kind" -v i="$in_bytes" -v o="$out_bytes" -v n="$lines" \
    'BEGIN { m = i > o ? i : o; printf "%.0f", kind == "sort" ? 3 * i + 16 * n : 3 * m }')
  within=$(awk -v k="$rss_kb" -v l="$limit" 'BEGIN { print k * 1024 <= l ? "yes" : "NO" }')
  [[ $within == yes ]] || misses+=("$label: peak RSS $((rss_kb / 1024)) MB over $((limit / 1048576)) MB")
  memory_rows+=("$(memory_row "$label" "$((rss_kb / 1024))" "$((in_bytes / 1048576))" "$lines" \
    "$((limit / 1048576))" "$seconds" "$within")")
done
rm -rf "$memory" "$out/cli.memory.txt"
# Many small files through -i, one job against two.
if ! many_rows=$(RUNS=$runs bash "$root/bench/many_files.sh" "$cli" "$corpus" "$out"); then
  many_rows="many files: FAILED"
  failures=$((failures + 1))
fi
[[ -f $out/many-files-missed.txt ]] && misses+=("$(cat "$out/many-files-missed.txt")")
rm -f "$out/many-files-missed.txt"
# An input larger than memory would hold, streamed: the corpus repeated to BIG_MB through a pipe,
# the result thrown away. Peak memory stays within 64 MB whatever the size.
big_mb=${BIG_MB:-5120}
big_bytes=$((big_mb * 1048576))
echo "streaming $big_mb MB" >&2
# Exactly that many bytes: a generator cut short by head would die of SIGPIPE and, under
# pipefail, end this script.
{
  for ((i = 0; i < big_bytes / size_bytes; i++)); do cat "$corpus"; done
  head -c $((big_bytes % size_bytes)) "$corpus"
} | /usr/bin/time -f '%M %e' -o "$out/rss.txt" "$cli" -c delete-empty-lines -c trim-right >/dev/null
read -r rss_kb seconds < <(tail -n 1 "$out/rss.txt")
within=$(awk -v k="$rss_kb" 'BEGIN { print k <= 65536 ? "yes" : "NO" }')
[[ $within == yes ]] || misses+=("streaming $big_mb MB: peak RSS $((rss_kb / 1024)) MB over 64 MB")
memory_rows+=("$(memory_row "delete-empty-lines, trim-right: $big_mb MB piped" "$((rss_kb / 1024))" \
  "$big_mb" - 64 "$seconds" "$within")")
rm -f "$out"/cli.*.txt "$out"/peer.*.txt "$out/copy.txt" "$out/rss.txt" "$out/time.txt" \
  "$out/hyperfine.csv"

echo
echo "corpus: $corpus ($size_bytes bytes); median of $runs runs after $warmup warm-up"
row command seconds MB/s peer "peer s" ratio "x copy" "RSS MB" RSS/size same
row "cat | cat >/dev/null" "$pipe_s" "$(mb_per_s "$pipe_s")" - - - - - - -
row "cat >file" "$copy_s" "$(mb_per_s "$copy_s")" - - - - - - -
printf '%s\n' "${rows[@]}"
echo
memory_row "peak memory" "RSS MB" "input MB" lines "limit MB" seconds within
printf '%s\n' "${memory_rows[@]}"
echo
echo "$many_rows"
echo
echo "ratio = peer seconds / our seconds (above 1: faster than the peer); x copy = our seconds /"
echo "'cat >file' seconds; same = identical output to that peer, where the results must agree."
if ((failures > 0 || ${#misses[@]} > 0)); then
  echo "targets missed:"
  printf '  %s\n' "${misses[@]}"
  if ((failures > 0)); then
    echo "  $failures command(s) failed"
    exit 1
  fi
else
  echo "all targets met: 2x faster than every peer, within 3x of the copy, peak RSS within 3x the file"
fi

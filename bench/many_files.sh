#!/usr/bin/env bash
# 1,000 files of 100 KB, each cut after a line break from the corpus, rewritten in place by one
# trelvo2-cli run: one file at a time, then two at once. Every timed run starts from fresh copies
# (written out to disk first), since a run leaves the files trimmed and their backups beside
# them. `sed -i` on the same files is timed beside it for scale; it makes no backups and syncs
# nothing, so it is no target.
#
# Usage: bench/many_files.sh CLI CORPUS OUT    (bench/run.sh calls it; RUNS as there)
# Environment: MANY_FILES_DIR, the folder the files are made in (default OUT): a save syncs each
# file and its folder, so on a disk the sync latency rules, and a tmpfs (/dev/shm) shows the work
# of the program itself.
# Prints the table rows; a target missed is written to OUT/many-files-missed.txt.
set -euo pipefail

cli=$(realpath "$1")
corpus=$2
out=$3
runs=${RUNS:-5}
files=1000
piece=102400

dir=${MANY_FILES_DIR:-$out}/many-files
rm -rf "$dir" "$out/many-files-missed.txt"
mkdir -p "$dir/pieces" "$dir/pristine"
split -C "$piece" -a 5 -d --additional-suffix=.txt "$corpus" "$dir/pieces/p"
mapfile -t pieces < <(find "$dir/pieces" -name 'p*.txt' | sort)
# A short corpus gives fewer pieces than files: they are used again.
for ((k = 0; k < files; k++)); do
  cp "${pieces[k % ${#pieces[@]}]}" "$(printf '%s/pristine/f%04d.txt' "$dir" "$k")"
done
rm -rf "$dir/pieces"
bytes=$(du -sb "$dir/pristine" | cut -f1)
fs_type=$(stat -f -c %T "$dir")

# The median wall time in seconds of the shell command $1, run in $dir/work on fresh copies.
median_fresh() {
  local r start end times=()
  for ((r = 0; r < runs; r++)); do
    rm -rf "$dir/work"
    cp -r "$dir/pristine" "$dir/work"
    sync
    start=$(date +%s%N)
    (cd "$dir/work" && bash -c "$1") >/dev/null || return 1
    end=$(date +%s%N)
    times+=("$(awk -v n=$((end - start)) 'BEGIN { printf "%.3f", n / 1e9 }')")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { printf "%.3f\n", t[int((NR + 1) / 2)] }'
}

echo "timing $files files of $piece bytes through -i" >&2
one=$(median_fresh "'$cli' -c trim-right --jobs=1 -i f*.txt") || exit 1
two=$(median_fresh "'$cli' -c trim-right --jobs=2 -i f*.txt") || exit 1
sed_s=$(median_fresh "sed -i 's/[ \\t]*\\r\$/\\r/' f*.txt") || exit 1
rm -rf "$dir"

speedup=$(awk -v a="$one" -v b="$two" 'BEGIN { printf "%.2f", a / b }')
row() { printf '%-34s %8s %7s %9s %8s\n' "$@"; }
rate() { awk -v b="$bytes" -v s="$1" 'BEGIN { printf "%.0f", b / 1048576 / s }'; }
files_per_s() { awk -v n="$files" -v s="$1" 'BEGIN { printf "%.0f", n / s }'; }
row "$files x 100 KB, -i, $fs_type" seconds MB/s files/s "x jobs=1"
row "trim-right --jobs=1" "$one" "$(rate "$one")" "$(files_per_s "$one")" 1.00
row "trim-right --jobs=2" "$two" "$(rate "$two")" "$(files_per_s "$two")" "$speedup"
row "sed -i (no backup, no sync)" "$sed_s" "$(rate "$sed_s")" "$(files_per_s "$sed_s")" -
if awk -v r="$speedup" 'BEGIN { exit !(r < 1.8) }'; then
  echo "many files: --jobs=2 only ${speedup}x as fast as --jobs=1 (target 1.8x)" \
    >"$out/many-files-missed.txt"
fi

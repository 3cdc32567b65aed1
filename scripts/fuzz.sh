#!/usr/bin/env bash
# Builds every libFuzzer target of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for SECONDS (default 60) from its seeds in
# fuzz/corpus/<name>/. New inputs go to a scratch folder, so the seeds stay as committed.
# A failing input is kept as fuzz-crash-<name>-* in the current folder.
# TRELVO2_FUZZ_BUILD sets the build folder (build-fuzz), TRELVO2_FUZZ_JOBS the build's jobs (2).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${TRELVO2_FUZZ_BUILD:-build-fuzz}"
jobs="${TRELVO2_FUZZ_JOBS:-2}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRELVO2_FUZZ=ON -DTRELVO2_BUILD_APP=OFF -DTRELVO2_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null

targets=()
for source in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  mkdir -p "$scratch/$name" "fuzz/corpus/$name"
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="fuzz-crash-$name-" "$scratch/$name" "fuzz/corpus/$name" \
    >"$scratch/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$scratch/$name.log"), clean"
  else
    echo "fuzz $name: FAILED" >&2
    tail -n 40 "$scratch/$name.log" >&2
    failed=1
  fi
done
exit "$failed"

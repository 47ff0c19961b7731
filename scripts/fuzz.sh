#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) into ./build-fuzz and runs each for the given number of seconds
# (default 60), two at a time. Prints executions, coverage, features and corpus
# size per target. Exits non-zero when any target found a crash, a hang, a
# sanitizer report or a broken property; the input that did it is kept in
# build-fuzz/artifacts/.
#
#   scripts/fuzz.sh [seconds] [target...]     targets: segment_table tree_file
#                                              correspondence convert violations tableau_file
# Environment: FUZZ_JOBS (targets run at once, default 2), FUZZ_RSS_MB (default 2048).
set -uo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(segment_table tree_file correspondence convert violations tableau_file)
jobs="${FUZZ_JOBS:-2}"
rss="${FUZZ_RSS_MB:-2048}"
build=build-fuzz

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLMARK_BUILD_FUZZ=ON -DQUILLMARK_BUILD_UI=OFF -DQUILLMARK_BUILD_TESTS=OFF -DQUILLMARK_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  > /dev/null || exit 1
names=()
for t in "${targets[@]}"; do names+=("fuzz_$t"); done
cmake --build "$build" -j2 --target "${names[@]}" > "$build/fuzz-build.log" 2>&1 || {
  tail -40 "$build/fuzz-build.log"
  exit 1
}

dictionary_of() {
  case "$1" in
    segment_table) echo fuzz/segments.dict ;;
    tree_file | violations) echo fuzz/tree.dict ;;
    convert) echo fuzz/form.dict ;;
  esac
}
max_len_of() {
  case "$1" in
    tree_file) echo 8192 ;;
    convert) echo 512 ;;
    *) echo 4096 ;;
  esac
}
# The converters and the matcher are slow to run, so their inputs would grow to
# full grid rows and constraint trees only after hours; let them have any
# length from the start.
extra_args_of() {
  case "$1" in
    convert | violations) echo -len_control=0 ;;
  esac
}

# The working corpus grows in the build folder; only the seeds are kept in fuzz/corpus.
run_target() {
  local t="$1"
  local corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/artifacts"
  cp -n fuzz/corpus/"$t"/* "$corpus"/ 2> /dev/null
  local dict
  dict="$(dictionary_of "$t")"
  local args=(-max_total_time="$seconds" -rss_limit_mb="$rss" -timeout=20 -max_len="$(max_len_of "$t")"
              -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-")
  [ -n "$dict" ] && args+=(-dict="$dict")
  args+=($(extra_args_of "$t"))
  "$build/fuzz_$t" "${args[@]}" "$corpus" > "$build/fuzz-$t.log" 2>&1
  echo $? > "$build/fuzz-$t.rc"
}

for t in "${targets[@]}"; do rm -f "$build/fuzz-$t.log" "$build/fuzz-$t.rc"; done
running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
printf '%-16s %12s %8s %8s %10s %s\n' target executions cov features corpus result
for t in "${targets[@]}"; do
  log="$build/fuzz-$t.log"
  rc="$(cat "$build/fuzz-$t.rc" 2> /dev/null || echo '?')"
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')"
  last="$(grep -E '^#[0-9]+' "$log" | tail -1)"
  cov="$(grep -o 'cov: [0-9]*' <<< "$last" | grep -o '[0-9]*')"
  ft="$(grep -o 'ft: [0-9]*' <<< "$last" | grep -o '[0-9]*')"
  corp="$(grep -o 'corp: [0-9]*/[0-9A-Za-z]*' <<< "$last" | cut -d' ' -f2)"
  result=ok
  if [ "$rc" != 0 ]; then
    result="FAILED (exit $rc, see $log)"
    status=1
  fi
  printf '%-16s %12s %8s %8s %10s %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
done
exit $status

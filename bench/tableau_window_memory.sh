#!/usr/bin/env bash
# Peak memory of the tableau window showing a large tableau whose constraints
# are all missing (every cell a failure), and how long it takes until the
# evaluated table is drawn, with the longest time the window did not answer.
# Runs on the offscreen platform; prints what it measured.
#
#   bench/tableau_window_memory.sh [build folder] [constraints] [candidates]
set -euo pipefail

build=${1:-build}
constraints=${2:-2000}
candidates=${3:-2500}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
probe=$(cd "$build" && pwd)/tableau-window-probe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/save"

file="$work/t-${constraints}x${candidates}.tableau"
python3 "$source_dir/bench/make_large_tableau.py" "$constraints" "$candidates" "$file"
QT_QPA_PLATFORM=offscreen /usr/bin/time -v "$probe" "$file" "$work/save" "$source_dir/data" >"$work/out" 2>"$work/err" || {
    cat "$work/err" >&2
    exit 1
}
peak_kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/err")
printf '%5s constraints x %6s candidates: peak %7d KiB (%d MiB); %s\n' \
    "$constraints" "$candidates" "$peak_kib" $((peak_kib / 1024)) "$(cat "$work/out")"

#!/usr/bin/env bash
# Peak memory of quillmark-cli evaluating the largest tableaux it takes, with
# constraints that are all missing (every cell a failure): 5,000 constraints x
# 5,000 candidates, and 250 constraints x 100,000 candidates. Each is 25
# million cells, kept in four bytes each (100 MB); the run must stay under
# the bound, and prints what it measured.
#
#   bench/tableau_memory.sh [build folder] [bound in MiB]
set -euo pipefail

build=${1:-build}
bound_mib=${2:-192}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cli=$(cd "$build" && pwd)/quillmark-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/save"

status=0
for shape in "5000 5000" "250 100000"; do
    set -- $shape
    file="$work/t-$1x$2.tableau"
    python3 "$source_dir/bench/make_large_tableau.py" "$1" "$2" "$file"
    /usr/bin/time -v "$cli" tableau "$file" --save-folder "$work/save" --segments "$source_dir/data/segments.txt" \
        >/dev/null 2>"$work/err" || true
    peak_kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/err")
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/err")
    listed=$(grep -c '^constraint ' "$work/err" || true)
    more=$(grep '^and ' "$work/err" || true)
    printf '%5s constraints x %6s candidates: peak %6d KiB (%d MiB), %s, %s failures listed, %s\n' \
        "$1" "$2" "$peak_kib" $((peak_kib / 1024)) "$wall" "$listed" "$more"
    if (( peak_kib > bound_mib * 1024 )); then
        echo "  over the bound of $bound_mib MiB" >&2
        status=1
    fi
done
exit $status

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its seed corpus in
# the repository. New inputs are kept in build-fuzz/corpus/, never in the
# repository.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
#        scripts/fuzz.sh --runs N              N inputs per target with a fixed
#                                              seed: the same run every time (CI)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
if [ "${1:-}" = "--runs" ]; then
  limit=(-runs="${2:?--runs takes a count}" -seed=1)
  fresh=1
else
  limit=(-max_total_time="${1:-60}")
  fresh=0
fi

command -v clang++ >/dev/null || { echo "fuzz.sh needs clang (apt-get install clang)" >&2; exit 1; }
if ! log=$(CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
             -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALC_FUZZ=ON -DCALC_BUILD_TESTS=OFF \
             -DCALC_BUILD_BENCH=OFF -DCALC_LINE_TABLES=ON 2>&1); then
  echo "$log" >&2
  exit 1
fi
# Only the fuzz targets and what they link: the rest of the tree is built
# and tested elsewhere, and the vector kernels alone take minutes here.
mapfile -t targets < <(cut -d' ' -f1 "$build/fuzz_targets.txt")
cmake --build "$build" --target "${targets[@]}" >/dev/null

status=0
while read -r name binary seeds; do
  [ -n "$name" ] || continue
  work="$build/corpus/$name"
  # A repeatable run starts from the seeds alone, not from what earlier runs found.
  if ((fresh)); then rm -rf "$work"; fi
  mkdir -p "$work"
  echo "== $name: ${limit[*]} from $(ls "$seeds" | wc -l) seeds"
  failed=0
  output=$("$binary" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
             -print_final_stats=1 "$work" "$seeds" 2>&1) || failed=1
  grep -E '^(#[0-9]+[[:space:]]+DONE|Done|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)' \
    <<<"$output" || true
  if ((failed)); then echo "$output" | tail -n 40 >&2; status=1; fi
  echo "   corpus now $(ls "$work" | wc -l) inputs"
done <"$build/fuzz_targets.txt"
exit $status

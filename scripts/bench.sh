#!/usr/bin/env bash
# Builds the Release configuration and runs every benchmark, printing the
# figures: solveCase per unknown pair, exact solves per unknown and
# arrangement beside the stepwise solver's, response from a key to the finished
# screen, the renderer's time per frame, output bytes per session on six
# terminal types against the visible-change bounds and a full
# repaint, start-up time and memory against a minimal ncurses screen, and
# the soak runs, and the batch throughput of exchanger solve against its I/O
# floor with peak memory, the many-problem solver, and the Python module's
# solve_many. Ends with status 0 only when every benchmark ran and met its
# targets; 1 when one reports a missed target or fails.
# Usage: scripts/bench.sh [BUILD_DIR] [extra cmake arguments...]
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-"$root/build-bench"}
shift || true

# The same set-up as the README's other commands: missing packages first.
"$root/scripts/setup.sh" "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCALC_BUILD_TESTS=OFF \
  -DCALC_BUILD_BENCH=ON "$@" >/dev/null || exit 1

bench="$build_dir/bench"
failed=()

run() {
  local name=$1
  shift
  printf '\n==== %s ====\n' "$name"
  if ! "$bench/$name" "$@" 2>&1; then failed+=("$name"); fi
}

# Every benchmark the tree builds (one per bench/*_bench.cpp), so that none
# is left out of the verdict.
for source in "$root"/bench/*_bench.cpp; do
  run "$(basename "$source" .cpp)"
done
# The Python module against a plain Python loop, with Debian's interpreter.
printf '\n==== python_solve_many_bench ====\n'
PYTHONPATH="$build_dir/python" /usr/bin/python3 "$root/bench/python_solve_many_bench.py" 2>&1 ||
  failed+=(python_solve_many_bench)

printf '\n'
if ((${#failed[@]})); then
  echo "benchmarks reporting a missed target or an error: ${failed[*]}"
  exit 1
fi
echo "all benchmarks ran; every target met"

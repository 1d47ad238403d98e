#!/usr/bin/env bash
# Runs every test executable and every fuzz target's corpus replay once under
# valgrind's memcheck, in a build without sanitizers. The end-to-end tests run
# the programs they start under memcheck too (children are traced).
# Usage: scripts/valgrind.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-valgrind"
command -v valgrind >/dev/null || { echo "valgrind.sh needs valgrind (apt-get install valgrind)" >&2; exit 1; }
"$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DCALC_BUILD_BENCH=OFF >/dev/null

memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
          --trace-children=yes)
status=0
run() {
  echo "== $*"
  if ! "${memcheck[@]}" "$@" >/tmp/valgrind-run.log 2>&1; then
    status=1
    tail -n 40 /tmp/valgrind-run.log
  fi
}
while IFS= read -r test; do run "$test"; done < <(find "$build" -type f -perm -u+x \
  \( -name '*_tests' -o -name '*_e2e_test' \) | sort)
run "$build/console/typed_input_fuzz_replay" "$root/console/fuzz/corpus/typed_input"
run "$build/exchanger/exchanger_fuzz_replay" "$root/exchanger/fuzz/corpus"
run "$build/envcal/envcal_fuzz_replay" "$root/envcal/fuzz/corpus"
[ $status -eq 0 ] && echo "memcheck: clean" || echo "memcheck: errors (see above)"
exit $status

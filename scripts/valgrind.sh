#!/usr/bin/env bash
# Runs every test executable and every fuzz target's corpus replay once under
# valgrind's memcheck, in a build without sanitizers. The end-to-end tests run
# the programs they start under memcheck too (children are traced); every
# process writes its report into a log of its own, because a program's
# standard error is the pseudo-terminal the test reads, where a report would
# be lost. Prints "memcheck: clean", or the reports and exits with 1.
# Usage: scripts/valgrind.sh
set -euo pipefail
shopt -s nullglob
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-valgrind"
logs="$build/memcheck-logs"
command -v valgrind >/dev/null || { echo "valgrind.sh needs valgrind (apt-get install valgrind)" >&2; exit 1; }
# The build's messages, errors included, come on standard output: kept, and
# shown when it fails.
setup_log=$(mktemp)
trap 'rm -f "$setup_log"' EXIT
if ! "$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DCALC_BUILD_BENCH=OFF \
    >"$setup_log" 2>&1; then
  tail -n 40 "$setup_log"
  echo "memcheck: the build failed" >&2
  exit 1
fi
rm -rf "$logs"
mkdir -p "$logs"

# Under memcheck a Ctrl-Z stops no program, not even a plain `sleep`, so the
# real stop under a job-control shell cannot happen there; the stop handler's
# own way through still runs in terminal_display_e2e_test.
export GTEST_FILTER=-TerminalFaults.StopMidEntryUnderAShellAndContinue

# Lines that are no finding: the test harness's pseudo-terminal request that
# memcheck does not know, and the blank lines of a report.
harmless='noted but unhandled ioctl|could cause spurious value errors|README_MISSING_SYSCALL_OR_IOCTL|^==[0-9]+== *$'

# Only definite leaks count and are shown: a program ended by a signal
# leaves the terminal library's tables "possibly lost", which is no leak.
memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
          --show-leak-kinds=definite --trace-children=yes)
status=0
run() {
  local name log
  name=$(basename "$1")
  mkdir -p "$logs/$name"
  echo "== $*"
  if ! "${memcheck[@]}" --log-file="$logs/$name/%p.log" "$@" >"$logs/$name/output" 2>&1; then
    status=1
    tail -n 40 "$logs/$name/output"
  fi
  for log in "$logs/$name"/*.log; do
    if grep -v -E "$harmless" "$log" | grep -q .; then
      status=1
      echo "-- report of process ${log##*/}"
      cat "$log"
    fi
  done
}
while IFS= read -r test; do run "$test"; done < <(find "$build" -type f -perm -u+x \
  \( -name '*_tests' -o -name '*_e2e_test' \) | sort)
run "$build/console/typed_input_fuzz_replay" "$root/console/fuzz/corpus/typed_input"
run "$build/exchanger/exchanger_fuzz_replay" "$root/exchanger/fuzz/corpus"
run "$build/envcal/envcal_fuzz_replay" "$root/envcal/fuzz/corpus"
[ $status -eq 0 ] && echo "memcheck: clean" || echo "memcheck: errors (see above)"
exit $status

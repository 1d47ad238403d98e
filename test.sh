#!/usr/bin/env bash
# Installs what is missing, builds the programs and the tests twice (plain,
# and with AddressSanitizer and UndefinedBehaviorSanitizer), and runs the whole
# suite in both builds; builds the tests that start threads once more with
# ThreadSanitizer and runs them; then builds the web pages and runs their
# browser tests. The fuzz targets' seed corpora run as ordinary tests in both
# builds; fuzzing them further (scripts/fuzz.sh --runs 2000) does not fit the
# time this suite has on two cores and is a script of its own. Warnings are
# errors here. The native builds are the presets of CMakePresets.json.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)

"$root/scripts/setup.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALC_WERROR=ON \
  -DCALC_LINE_TABLES=ON
"$root/scripts/setup.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCALC_WERROR=ON \
  -DCALC_SANITIZE=ON -DCALC_BUILD_BENCH=OFF -DCALC_LINE_TABLES=ON
# Only the targets whose tests start threads: the whole tree under
# ThreadSanitizer would not fit in the time the suite has.
(cd "$root" && cmake --preset tsan >/dev/null && cmake --build --preset tsan)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
echo "== tests (plain build)"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" || status=1
echo "== tests (AddressSanitizer and UndefinedBehaviorSanitizer)"
ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" || status=1
echo "== tests that start threads (ThreadSanitizer)"
(cd "$root" && ctest --preset tsan -j "$jobs") || status=1
echo "== web pages in headless chromium (WebAssembly build, browser tests)"
"$root/scripts/web-test.sh" "$root/build-web" "$root/build" || status=1
exit $status

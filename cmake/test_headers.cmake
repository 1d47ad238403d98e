# precompile_test_headers(TARGET)
# GoogleTest's header and the standard headers most tests include, compiled
# once for a test executable instead of once for each of its files: on two
# cores that is minutes of ./test.sh's half hour. The end-to-end tests, one
# file an executable, reuse the first one's (same flags, so the same header).
#
# Through a precompiled header GCC 12 no longer keeps quiet about its own
# headers: its known false alarms on std::string's operator+ at -O2 (a memcpy
# "out of the bounds" of, or "overflowing", the short-string buffer) surface
# in a dozen tests. The tests alone go without those three warnings; the
# libraries and programs keep them, and the sanitizer build checks the tests'
# bounds at run time.
set(test_header_warnings_off -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
function(precompile_test_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <algorithm> <cmath> <functional>
                            <optional> <sstream> <string> <string_view> <vector>)
  target_compile_options(${target} PRIVATE ${test_header_warnings_off})
endfunction()

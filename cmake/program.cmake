# add_calculator_program(NAME [CALCULATION...])
# One program of this project from the folder it is called in: every .cpp
# there but main.cpp makes the library NAME_core (the code the tests and
# fuzzers run in-process), main.cpp the executable NAME on the terminal
# backend, tests/*_test.cpp the test executable NAME_tests with GOLDEN_DIR
# pointing at tests/golden, and fuzz/NAME_fuzz.cpp the fuzz target. The
# calculation libraries named after NAME are linked beneath it. The
# subcommands in commands/*.cpp make the library NAME_commands (over the
# calculation and batchio, nothing of the terminal), linked into the program;
# their tests, commands/tests/*_test.cpp, join NAME_tests, which also learns
# where the built program is (PROGRAM_PATH) to run it as a user would.
function(add_calculator_program name)
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${here}/*.cpp)
  list(REMOVE_ITEM sources ${here}/main.cpp ${here}/browser_main.cpp)
  add_library(${name}_core STATIC ${sources})
  target_include_directories(${name}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC console ${ARGN})
  # The WebAssembly build makes the program for the page and nothing else.
  if(EMSCRIPTEN)
    add_browser_program(${name} ${here}/browser_main.cpp)
    return()
  endif()

  file(GLOB command_sources CONFIGURE_DEPENDS ${here}/commands/*.cpp)
  add_library(${name}_commands STATIC ${command_sources})
  target_include_directories(${name}_commands PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_commands PUBLIC batchio CLI11::CLI11 ${ARGN})
  target_compile_definitions(${name}_commands PRIVATE CALC_VERSION="${PROJECT_VERSION}")

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_core ${name}_commands console_terminal)
  if(CALC_BUILD_TESTS)
    file(GLOB test_sources CONFIGURE_DEPENDS ${here}/tests/*_test.cpp ${here}/commands/tests/*_test.cpp)
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name}_core ${name}_commands console_testing
                            GTest::gtest_main)
      target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR})
      target_compile_definitions(${name}_tests PRIVATE GOLDEN_DIR="${here}/tests/golden"
                                 EXAMPLES_DIR="${here}/examples"
                                 MAN_PAGE="${PROJECT_SOURCE_DIR}/packaging/${name}.1"
                                 PROGRAM_PATH="$<TARGET_FILE:${name}>")
      add_dependencies(${name}_tests ${name})
      precompile_test_headers(${name}_tests)
      gtest_discover_tests(${name}_tests)
    endif()
  endif()

  add_fuzz_target(${name}_fuzz ${here}/fuzz/${name}_fuzz.cpp ${here}/fuzz/corpus ${name}_core)
endfunction()

# add_calculation_library(NAME)
# A pure calculation library from the folder it is called in: every .cpp
# there makes the library NAME (position-independent, so the Python module can
# link it), tests/*_test.cpp the test executable NAME_tests. It links nothing
# of the console toolkit or the terminal, and the build refuses a file of it
# that includes a console, terminal, program or input-output header (the
# include path is the project's root, so the check reads the includes
# themselves): a calculation knows no screen.
function(add_calculation_library name)
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${here}/*.cpp)
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  # The sanitizer build is a Debug build, and the tests that solve tens of
  # thousands of problems spend minutes in the solver unoptimised; at -O1 the
  # sanitizers still see every access (their own advice for speed).
  if(CALC_SANITIZE)
    target_compile_options(${name} PRIVATE -O1)
  endif()

  # Every build checks that the library's files include nothing of the
  # console, the terminal or the programs.
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${here}/*.h ${here}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_includes_checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=${name} -DSTAMP=${stamp} -DFOLDER=${here}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_calculation_includes.cmake
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/check_calculation_includes.cmake
    COMMENT "Checking that ${name} includes no console, terminal or program header"
    VERBATIM)
  add_custom_target(${name}_include_check DEPENDS ${stamp})
  add_dependencies(${name} ${name}_include_check)

  if(CALC_BUILD_TESTS)
    file(GLOB test_sources CONFIGURE_DEPENDS ${here}/tests/*_test.cpp)
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest_main GTest::gmock)
      precompile_test_headers(${name}_tests)
      gtest_discover_tests(${name}_tests)
    endif()
  endif()
endfunction()

# Installs the build into an empty prefix and checks that the tree holds
# exactly both programs, exchanger's many-case solver module, their man pages
# and completions, and that the installed programs answer on the command
# line, exchanger solving a file through the installed module.
# Usage: cmake -DBUILD_DIR=... -DPREFIX=... -DVERSION=... -DMANY_CASE_MODULE=lib/...
#        [-DCOMPONENT=...] -P check_installed_tree.cmake
file(REMOVE_RECURSE "${PREFIX}")
set(component_option "")
if(COMPONENT)
  set(component_option --component "${COMPONENT}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" ${component_option}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected bin/envcal bin/exchanger ${MANY_CASE_MODULE} share/bash-completion/completions/envcal
    share/bash-completion/completions/exchanger share/man/man1/envcal.1
    share/man/man1/exchanger.1)
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed tree is\n  ${installed}\nexpected\n  ${expected}")
endif()

set(failures "")
# One completion file serves both programs.
file(READ_SYMLINK "${PREFIX}/share/bash-completion/completions/envcal" target)
if(NOT target STREQUAL "exchanger")
  string(APPEND failures "the completion of envcal is not a link to exchanger's: '${target}'\n")
endif()
foreach(program exchanger envcal)
  set(binary "${PREFIX}/bin/${program}")
  execute_process(COMMAND "${binary}" --version RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "${program} ${VERSION}\n" OR NOT errors STREQUAL "")
    string(APPEND failures "${program} --version: status ${status}, output '${output}'\n")
  endif()
  execute_process(COMMAND "${binary}" --help RESULT_VARIABLE status OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output MATCHES "\nUsage: ${program} ")
    string(APPEND failures "${program} --help: status ${status}, output '${output}'\n")
  endif()
  execute_process(COMMAND "${binary}" --no-such-option RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 2 OR NOT output STREQUAL "" OR NOT errors MATCHES "^${program}: .*--no-such-option")
    string(APPEND failures "${program} --no-such-option: status ${status}, stderr '${errors}'\n")
  endif()
  if(EXISTS /dev/full)
    execute_process(COMMAND "${binary}" --version RESULT_VARIABLE status OUTPUT_FILE /dev/full)
    if(status EQUAL 0)
      string(APPEND failures "${program} --version into a full device reported success\n")
    endif()
  endif()
  # A man page that the formatter warns about does not read well.
  find_program(groff_program groff)
  if(groff_program)
    execute_process(COMMAND "${groff_program}" -t -man -Tutf8 -ww -z
                            "${PREFIX}/share/man/man1/${program}.1"
                    RESULT_VARIABLE status ERROR_VARIABLE warnings)
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
      string(APPEND failures "${program}.1: groff says: ${warnings}\n")
    endif()
  endif()
endforeach()

# A file's cases go through the installed module: no note that it is missing.
file(WRITE "${PREFIX}/../cases.csv"
     "arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,warm_in,warm_out,cold_in\n"
     "counter,cold-exiting,8000,4180,4180,2,90,60,20\n")
execute_process(COMMAND "${PREFIX}/bin/exchanger" solve --input "${PREFIX}/../cases.csv" --format csv
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES ",solved," OR NOT errors STREQUAL "")
  string(APPEND failures "exchanger solve --input: status ${status}, stderr '${errors}'\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()

# Registers the suites of a GoogleTest program with ctest: one ctest test
# per suite ("core_tests.CodeTable"), each one process that runs the cases of
# its suite. Starting a process (and its QApplication) per test case costs
# more than most cases; one per suite keeps the runs parallel and a failure
# named by its suite, and --gtest_brief prints only the failing cases.
#
# The suites are listed when ctest starts (the program's --gtest_list_tests),
# so a new suite needs no CMake run. A program that cannot list its suites
# is registered as one test that runs it whole, so its failure shows.
#
#   qel_gtest_suites(<target> [ENVIRONMENT <var=value>...] [TIMEOUT <seconds>])
function(qel_gtest_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT "\
set(program \"$<TARGET_FILE:${target}>\")
set(environment \"${arg_ENVIRONMENT}\")
execute_process(COMMAND \"\${program}\" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_QUIET)
set(suites)
if(status EQUAL 0)
  string(REPLACE \"\\n\" \";\" lines \"\${listing}\")
  foreach(line IN LISTS lines)
    # Suite lines start in the first column: \"Suite.\" or \"Prefix/Suite/0.  # TypeParam = ...\".
    if(line MATCHES \"^([^ #][^ ]*)\\\\.\")
      list(APPEND suites \"\${CMAKE_MATCH_1}\")
    endif()
  endforeach()
endif()
if(NOT suites)
  add_test(\"${target}\" \"\${program}\" --gtest_brief=1)
  set_tests_properties(\"${target}\" PROPERTIES ENVIRONMENT \"\${environment}\" TIMEOUT ${arg_TIMEOUT})
endif()
foreach(suite IN LISTS suites)
  add_test(\"${target}.\${suite}\" \"\${program}\" \"--gtest_filter=\${suite}.*\" --gtest_brief=1)
  set_tests_properties(\"${target}.\${suite}\" PROPERTIES ENVIRONMENT \"\${environment}\" TIMEOUT ${arg_TIMEOUT})
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

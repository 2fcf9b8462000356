# Registers a GoogleTest program with ctest as one test that runs all its
# cases once, in an order shuffled anew at each run. Starting a process (and
# its QApplication) costs more than most cases, so a program runs whole; the
# shuffle shows a case that depends on what an earlier one left behind. The
# program prints the seed of its order first, and a failure is replayed with
#   build/bin/<program> --gtest_shuffle --gtest_random_seed=<seed>
# (add --gtest_filter='Suite.*' to run one suite). --gtest_brief prints only
# the failing cases.
#
# ctest starts the programs with the highest COST first; without the costs of
# an earlier run (a fresh build), the number of test files stands for it, so
# that the longest programs do not start last.
#
# Every test runs in QEL_TEST_ENVIRONMENT (offscreen Qt; the leak checker's
# suppressions in a sanitizer build).
#
#   qel_test_program(<target> [TIMEOUT <seconds>])
function(qel_test_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "")
  if(NOT arg_TIMEOUT)
    # The sanitizers make a program two to three times slower: the biggest
    # ones (engine, commands) take longer than 900 s under them on a busy
    # machine.
    if(QEL_SANITIZE)
      set(arg_TIMEOUT 1800)
    else()
      set(arg_TIMEOUT 900)
    endif()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources cost)
  add_test(NAME ${target} COMMAND ${target} --gtest_shuffle --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "${QEL_TEST_ENVIRONMENT}" TIMEOUT ${arg_TIMEOUT} COST ${cost})
endfunction()

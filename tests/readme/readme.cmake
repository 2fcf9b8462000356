# The worked window of the README ("How to write a window"), written out of
# it by tools/readme-examples.py and built and run as every test program is,
# so that the page and the code cannot drift apart: the window itself, its
# test on the offscreen platform (readme_tests) and its test through the
# window manager (readme_windowsystem_tests, run as windowsystem_tests is).
# Included by tests/CMakeLists.txt rather than added as a folder, so that the
# programs share the precompiled headers of the other test programs (Qt's
# test macros name the folder a program is defined in).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(readme ${CMAKE_SOURCE_DIR}/README.md)
set(examples ${CMAKE_CURRENT_BINARY_DIR}/readme/examples)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme} ${CMAKE_SOURCE_DIR}/tools/readme-examples.py)
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/readme-examples.py ${readme} ${examples}
  OUTPUT_VARIABLE written RESULT_VARIABLE failed ERROR_VARIABLE why)
if(failed)
  message(FATAL_ERROR "README.md: its worked examples cannot be written out: ${why}")
endif()
string(STRIP "${written}" written)
string(REPLACE "\n" ";" written "${written}")
set(window_sources "")
set(window_tests "")
set(desktop_tests "")
foreach(file IN LISTS written)
  if(file MATCHES "^tests/windowsystem/")
    list(APPEND desktop_tests ${examples}/${file})
  elseif(file MATCHES "^tests/")
    list(APPEND window_tests ${examples}/${file})
  else()
    list(APPEND window_sources ${examples}/${file})
  endif()
endforeach()
if(NOT window_sources OR NOT window_tests OR NOT desktop_tests)
  message(FATAL_ERROR "README.md: the worked window, its test or its window-system test is missing")
endif()

add_library(qelreadmewindow STATIC ${window_sources})
target_include_directories(qelreadmewindow PUBLIC ${examples})
target_link_libraries(qelreadmewindow PUBLIC qelgui)
qel_warnings(qelreadmewindow)
qel_shared_precompiled_headers(qelreadmewindow qelgui)

add_executable(readme_tests ${window_tests})
target_link_libraries(readme_tests PRIVATE qeltestsupport qelreadmewindow)
qel_warnings(readme_tests)
qel_shared_precompiled_headers(readme_tests qeltestsupport)
qel_test_program(readme_tests)

add_executable(readme_windowsystem_tests ${desktop_tests}
  ${CMAKE_SOURCE_DIR}/tests/windowsystem/main.cpp ${CMAKE_SOURCE_DIR}/tests/windowsystem/xdesktop.cpp
  ${CMAKE_SOURCE_DIR}/tests/windowsystem/xdisplay.cpp)
target_link_libraries(readme_windowsystem_tests PRIVATE qeltestsupport qelreadmewindow PkgConfig::XCB)
qel_warnings(readme_windowsystem_tests)
qel_shared_precompiled_headers(readme_windowsystem_tests qeltestsupport)
qel_unity_build(readme_windowsystem_tests)
qel_test_program(readme_windowsystem_tests)

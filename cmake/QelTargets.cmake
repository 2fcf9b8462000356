# Helpers shared by the CMake files of the project.

# Precompiled headers: the standard and Qt headers that most of our files
# read. Parsing them is most of the time a file takes to compile; each
# library precompiles them once, and the test programs share one copy.
# clang loads only what a file uses from its precompiled header, which makes
# a file compile in a third of the time. GCC's precompiled header of these
# headers is some 200 MB that every file loads whole, which costs more than
# parsing them: off by default with GCC.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(pch_default ON)
else()
  set(pch_default OFF)
endif()
option(QEL_PRECOMPILED_HEADERS "Precompile the standard and Qt headers that most files read" ${pch_default})
set(QEL_COMMON_HEADERS
  <algorithm> <array> <cmath> <functional> <memory> <utility> <vector>
  <QString> <QStringList> <QList> <QHash> <QFile> <QFileInfo> <QDir> <QTimer>
  <QPoint> <QRect> <QImage> <QPainter> <QFont>
  <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox> <QMenu> <QAction>)

# clang stamps a precompiled header with the time it was made; ccache can
# reuse one only without the stamp.
if(QEL_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# Precompiles the common headers, and the extra ones given, for target.
function(qel_precompiled_headers target)
  if(QEL_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${QEL_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()

# Uses the precompiled headers of another target built with the same flags.
function(qel_shared_precompiled_headers target from)
  if(QEL_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# Warnings for our own code. A designated initializer names only the fields
# that differ from their defaults (a command's row, a test's case): GCC's
# -Wextra would warn at each of them, clang does not.
function(qel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
  endif()
endfunction()

# One static library per layer, made of the sources of the given folders.
# Each folder holds its own .h/.cpp files; a new file is picked up when CMake
# runs again (CONFIGURE_DEPENDS), so adding a file needs no CMake edit.
# Sources built by a target of their own are named after EXCLUDE.
#
#   qel_layer_library(<name> <folder>... [EXCLUDE <source>...])
function(qel_layer_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
  set(sources)
  foreach(folder IN LISTS arg_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${folder_sources})
  endforeach()
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  qel_warnings(${name})
  qel_precompiled_headers(${name})
  qel_unity_build(${name})
endfunction()

# Unity builds: a target's .cpp files compile in batches, each batch as one
# translation unit, which saves the cost every file pays again for the
# headers and templates it shares with the others (a test file compiles in a
# quarter of the time). A batch of 8 keeps the edit of one file cheap: it
# recompiles only its own batch. The sources of each such target are listed
# for tools/check-unity-names.py, which a test runs: two files of one target
# must not define the same file-scope name.
option(QEL_UNITY_BUILD "Compile the sources of libraries and test programs in batches" ON)
set(QEL_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per translation unit of a unity build")
function(qel_unity_build target)
  if(QEL_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QEL_UNITY_BATCH_SIZE})
    # GCC takes a .cpp file that a batch includes for a header, and warns of
    # a class of its whose members are of a type of the file's own.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY QEL_UNITY_TARGETS ${target})
endfunction()

# Writes the sources of every target given to qel_unity_build, a target a
# line, once all targets are defined.
function(qel_write_unity_sources file)
  get_property(targets GLOBAL PROPERTY QEL_UNITY_TARGETS)
  set(content)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(JOIN sources " " sources)
    string(APPEND content "${target}: ${sources}\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
endfunction()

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

# Warnings for our own code.
function(qel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# One static library per layer, made of the sources of the given folders.
# Each folder holds its own .h/.cpp files; a new file is picked up when CMake
# runs again (CONFIGURE_DEPENDS), so adding a file needs no CMake edit.
function(qel_layer_library name)
  set(sources)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  qel_warnings(${name})
  qel_precompiled_headers(${name})
endfunction()

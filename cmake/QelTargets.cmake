# Helpers shared by the CMake files of the project.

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
endfunction()

# moc runs only for the targets that have something for it. CMAKE_AUTOMOC
# turns it on for every target, and each target's moc step (its compiler
# defines written out, its sources scanned, an empty mocs_compilation.cpp
# compiled) cost one to two seconds even where it found nothing: the test
# programs, the fuzz targets and their support libraries, over fifty steps,
# a minute of a core in a fresh build.
#
# qel_moc_only_where_needed(<dir>) walks the targets of <dir> and of every
# folder below it, and turns AUTOMOC off for a target none of whose sources
# (and none of the headers of the same name beside them, which moc reads
# too) holds a Qt meta-object macro. A file that gains the first such macro
# of its target needs the build folder configured anew (cmake build), or the
# link misses the class's meta-object; a new file does that by itself, as
# the source lists are globbed with CONFIGURE_DEPENDS.
function(qel_moc_only_where_needed dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(needed FALSE)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        # A generator expression: moc stays, as what it names is not known here.
        set(needed TRUE)
        break()
      endif()
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${source_dir}/${source}")
      endif()
      get_filename_component(folder "${source}" DIRECTORY)
      get_filename_component(stem "${source}" NAME_WE)
      foreach(file IN ITEMS "${source}" "${folder}/${stem}.h")
        if(EXISTS "${file}" AND NOT IS_DIRECTORY "${file}")
          file(STRINGS "${file}" macros LIMIT_COUNT 1
            REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|Q_INTERFACES")
          if(macros)
            set(needed TRUE)
            break()
          endif()
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    qel_moc_only_where_needed(${folder})
  endforeach()
endfunction()

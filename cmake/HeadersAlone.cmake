# Every header compiled alone where it stands, so that a header which needs an include it lacks,
# or includes one its place may not see, fails the build even when no file of its own place
# includes it.
#
# quorvel_headers_alone(<folder> <target> [ROOTS <interface target>...]) makes the object library
# quorvel_headers_<folder as an identifier>, part of the normal build: for each header of
# <folder> (relative to the top of the repository; not its subfolders) a one-line source that
# includes only that header, compiled with the include directories and definitions of <target>'s
# own sources, plus the include directories of the ROOTS targets for a folder whose sources have
# them too (a backend's). The folder is globbed with CONFIGURE_DEPENDS, so a header that is added,
# removed or moved to another folder needs no edit here. The headers checked are gathered in the
# global property QUORVEL_HEADERS_ALONE, for the test that no header is left out.
include(${CMAKE_CURRENT_LIST_DIR}/GeneratedFiles.cmake)
function(quorvel_headers_alone folder target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ROOTS")
  get_filename_component(source ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../${folder} ABSOLUTE)
  string(MAKE_C_IDENTIFIER ${folder} name)
  set(work ${CMAKE_BINARY_DIR}/headers-alone/${name})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h ${source}/*.hpp)
  set(units)
  foreach(header ${headers})
    set(unit ${work}/${header}.cpp)
    list(APPEND units ${unit})
    # Written only when its text changes, so that a configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${source}/${header}\"\n")
    set_property(GLOBAL APPEND PROPERTY QUORVEL_HEADERS_ALONE ${source}/${header})
  endforeach()
  # Units of headers gone from the folder go too.
  quorvel_remove_unwanted(${work} ${units})
  if(NOT units)
    return()
  endif()
  set(dirs "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  foreach(roots ${arg_ROOTS})
    list(APPEND dirs "$<TARGET_PROPERTY:${roots},INTERFACE_INCLUDE_DIRECTORIES>")
  endforeach()
  add_library(quorvel_headers_${name} OBJECT ${units})
  set_target_properties(quorvel_headers_${name} PROPERTIES
    INCLUDE_DIRECTORIES "${dirs}"
    COMPILE_DEFINITIONS "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
endfunction()

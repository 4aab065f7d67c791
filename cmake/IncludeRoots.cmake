# Include roots in the build tree that expose exactly one folder's headers, so that a target sees
# only the headers it may use and an include of any other fails to compile.
#
# quorvel_include_root(<var> <folder>) makes ${CMAKE_BINARY_DIR}/include/<name>, where <name> is
# <folder> with '/' as '-', holding for each header of src/<folder> (not of its subfolders) a
# forwarding header of the same relative path, so that "<folder>/X.h" keeps its spelling. The
# forwarding header includes the real file by its absolute path: diagnostics then point into
# src/, and the real file's own quoted includes are looked up beside it as before. The folder is
# globbed with CONFIGURE_DEPENDS, so a new or removed header needs no edit: the next build
# notices it and configures again. Forwarding headers are written only when their text changes,
# so a configure does not make everything rebuild. <var> receives the root.
include(${CMAKE_CURRENT_LIST_DIR}/GeneratedFiles.cmake)
get_filename_component(QUORVEL_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
function(quorvel_include_root var folder)
  set(source ${QUORVEL_SOURCE_ROOT}/${folder})
  string(REPLACE "/" "-" name ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source}
    ${source}/*.h ${source}/*.hpp ${source}/*.inc ${source}/*.def)
  set(wanted)
  foreach(header ${headers})
    set(forward ${root}/${folder}/${header})
    list(APPEND wanted ${forward})
    file(CONFIGURE OUTPUT ${forward} CONTENT "#include \"${source}/${header}\"\n")
  endforeach()
  # A header that left its folder leaves the root too, so that its includes fail as they should.
  quorvel_remove_unwanted(${root} ${wanted})
  set(${var} ${root} PARENT_SCOPE)
endfunction()

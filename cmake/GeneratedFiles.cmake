# Folders of files the configure writes (forwarding headers, one-line units): what the sources
# no longer call for leaves the folder too, so that its listing stays true.
include_guard(GLOBAL)

# quorvel_remove_unwanted(<folder> <wanted file>...) removes every file below <folder> that is not
# one of the wanted files (full paths).
function(quorvel_remove_unwanted folder)
  file(GLOB_RECURSE present ${folder}/*)
  foreach(file ${present})
    if(NOT file IN_LIST ARGN)
      file(REMOVE ${file})
    endif()
  endforeach()
endfunction()

# Makes the program's pictures from the text art in resources/art and feeds them to the .rc.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(QUORVEL_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
set(QUORVEL_RESOURCE_SCRIPT ${CMAKE_SOURCE_DIR}/resources/make_resources.py)
file(GLOB QUORVEL_ART CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/art/*.txt)
set(QUORVEL_RESOURCE_FILES)
foreach(name mainicon.ico info.ico exit.ico clock.ico help.ico reload.ico bookmarkimages.bmp browserimages.bmp findimages.bmp
             bookmarkimages32.bmp browserimages32.bmp findimages32.bmp stars.jpg
             samples/oxalogo.jpg samples/quorvel12.jpg)
  list(APPEND QUORVEL_RESOURCE_FILES ${QUORVEL_RESOURCE_DIR}/${name})
endforeach()

add_custom_command(
  OUTPUT ${QUORVEL_RESOURCE_FILES}
  COMMAND ${Python3_EXECUTABLE} ${QUORVEL_RESOURCE_SCRIPT} --out ${QUORVEL_RESOURCE_DIR}
  DEPENDS ${QUORVEL_RESOURCE_SCRIPT} ${QUORVEL_ART}
  COMMENT "Making icons and pictures from resources/art"
  VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/resources/version.h.in ${QUORVEL_RESOURCE_DIR}/version.h)
list(APPEND QUORVEL_RESOURCE_FILES ${QUORVEL_RESOURCE_DIR}/version.h)
add_custom_target(quorvel_resources DEPENDS ${QUORVEL_RESOURCE_FILES})
# The manifest sits beside the pictures, where windres looks for the files the .rc names.
configure_file(${CMAKE_SOURCE_DIR}/resources/quorvel.manifest ${QUORVEL_RESOURCE_DIR}/quorvel.manifest
  COPYONLY)
# Gives a Windows program that does not take quorvel.rc the program's manifest, and with it the
# UTF-8 code page.
function(quorvel_add_manifest target)
  set(rc ${CMAKE_SOURCE_DIR}/resources/manifest.rc)
  set_source_files_properties(${rc} PROPERTIES
    INCLUDE_DIRECTORIES ${QUORVEL_RESOURCE_DIR}
    OBJECT_DEPENDS ${QUORVEL_RESOURCE_DIR}/quorvel.manifest)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# Links the program's resources (quorvel.rc) into a Windows program. windres looks for the files
# the .rc names in its include directories; the resource names come from the platform's header.
function(quorvel_add_program_resources target)
  set(rc ${CMAKE_SOURCE_DIR}/resources/quorvel.rc)
  set_source_files_properties(${rc} PROPERTIES
    INCLUDE_DIRECTORIES "${QUORVEL_RESOURCE_DIR};$<TARGET_PROPERTY:quorvel_platform,INTERFACE_INCLUDE_DIRECTORIES>"
    OBJECT_DEPENDS "${QUORVEL_RESOURCE_FILES};${QUORVEL_RESOURCE_DIR}/quorvel.manifest;${CMAKE_SOURCE_DIR}/src/platform/resource_names.h")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} quorvel_resources)
endfunction()

if(TARGET quorvel)
  quorvel_add_program_resources(quorvel)
endif()

# Sizes of every output, and the committed samples being what the script makes now.
add_test(NAME resources
  COMMAND ${Python3_EXECUTABLE} ${QUORVEL_RESOURCE_SCRIPT} --out ${CMAKE_BINARY_DIR}/resources-check --check)

# libspng (with zlib) decodes the sites' icons for the platform layer, where the site icons are kept: Debian's package on the
# host, the static cross build of scripts/setup.sh for Windows.
if(WIN32)
  set(QUORVEL_PNG_DIR ${QUORVEL_DEPS}/png-win32)
  target_include_directories(quorvel_platform PRIVATE ${QUORVEL_PNG_DIR}/include)
  target_compile_definitions(quorvel_platform PRIVATE SPNG_STATIC)
  target_link_libraries(quorvel_platform PRIVATE
    ${QUORVEL_PNG_DIR}/lib/libspng.a ${QUORVEL_PNG_DIR}/lib/libz.a)
else()
  find_path(SPNG_INCLUDE_DIR spng.h REQUIRED)
  find_library(SPNG_LIBRARY spng REQUIRED)
  target_include_directories(quorvel_platform PRIVATE ${SPNG_INCLUDE_DIR})
  target_link_libraries(quorvel_platform PRIVATE ${SPNG_LIBRARY})
endif()

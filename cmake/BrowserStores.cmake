# SQLite (Firefox's places database, read-only) and RapidJSON (the Chromium family's JSON
# files) for the bookmarks layer.
if(WIN32)
  set(QUORVEL_SQLITE_DIR ${QUORVEL_DEPS}/sqlite-win32)
  target_include_directories(quorvel_bookmarks PUBLIC ${QUORVEL_SQLITE_DIR}/include)
  target_link_libraries(quorvel_bookmarks PUBLIC ${QUORVEL_SQLITE_DIR}/lib/libsqlite3.a)
else()
  find_package(SQLite3 REQUIRED)
  target_link_libraries(quorvel_bookmarks PUBLIC SQLite::SQLite3)
endif()
# Header-only, installed for the host: the cross build gets a copy of its own folder, since the
# host's include directory must not reach the cross compiler. Both are system headers, whose
# warnings are not ours.
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h NO_CMAKE_FIND_ROOT_PATH REQUIRED)
if(WIN32)
  file(COPY ${RAPIDJSON_INCLUDE_DIR}/rapidjson DESTINATION ${CMAKE_BINARY_DIR}/rapidjson-include)
  target_include_directories(quorvel_bookmarks SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/rapidjson-include)
else()
  target_include_directories(quorvel_bookmarks SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIR})
endif()

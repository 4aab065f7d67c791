# SQLite (Firefox's places database, read-only) and RapidJSON (the Chromium family's JSON
# files) for the library that holds src/bookmarks.
if(WIN32)
  set(QUORVEL_SQLITE_DIR ${QUORVEL_DEPS}/sqlite-win32)
  target_include_directories(quorvel_lib PUBLIC ${QUORVEL_SQLITE_DIR}/include)
  target_link_libraries(quorvel_lib PUBLIC ${QUORVEL_SQLITE_DIR}/lib/libsqlite3.a)
else()
  find_package(SQLite3 REQUIRED)
  target_link_libraries(quorvel_lib PUBLIC SQLite::SQLite3)
endif()
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
target_include_directories(quorvel_lib PRIVATE ${RAPIDJSON_INCLUDE_DIR})

# quorvel-dump run as a program over tests/fixtures/explorer/cli: exit statuses, standard error
# and the exact bytes of standard output.
# -DDUMP=<executable> -DRUNNER=<emulator, empty natively> -DFIXTURES=<dir> -DWORK=<scratch dir>
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/windows")
set(failures 0)

# A path as the program sees it: a Windows program under Wine reaches / through drive Z:.
function(program_path out path)
  if(RUNNER)
    string(REPLACE "/" "\\" path "${path}")
    set(path "Z:${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

function(run_dump)
  # A reader that runs away (into "." of every folder, say) fails the check instead of hanging it.
  execute_process(COMMAND ${RUNNER} "${DUMP}" ${ARGN} WORKING_DIRECTORY "${WORK}" TIMEOUT 60
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(fail what)
  message(STATUS "FAIL: ${what}")
  math(EXPR n "${failures} + 1")
  set(failures ${n} PARENT_SCOPE)
endfunction()

program_path(fav "${FIXTURES}/cli/Favorites")
program_path(win "${WORK}/windows")
program_path(exclude "${WORK}/exclude.txt")
program_path(news "${WORK}/news.txt")
set(common --favorites "${fav}" --windows-dir "${win}")

# Bad options: a message on standard error, nothing on standard output, status 2.
foreach(bad "--bogus" "--menu-row;x" "--favorites" "stray" "--exclude;a;--exclude;b"
            "--communicator-user;nobody")
  run_dump(${bad})
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^quorvel-dump: .*usage: quorvel-dump")
    fail("bad option '${bad}': status ${rc}, out '${out}', err '${err}'")
  endif()
endforeach()

# The tree, with a missing exclude file created empty.
run_dump(${common} --exclude "${exclude}" --menu-row 19 --screen-height 749)
file(READ "${FIXTURES}/cli/expected.txt" expected)
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected OR NOT err STREQUAL "")
  fail("tree: status ${rc}, err '${err}', out:\n${out}")
endif()
if(NOT EXISTS "${WORK}/exclude.txt")
  fail("the missing exclude file was not created")
else()
  file(SIZE "${WORK}/exclude.txt" size)
  if(NOT size EQUAL 0)
    fail("the created exclude file is not empty")
  endif()
endif()

# The overflow rule at the smallest limit there is (menu row 20, height 140: MaxMenuItems 3).
run_dump(${common} --exclude "${exclude}" --menu-row 20 --screen-height 140)
file(READ "${FIXTURES}/cli/expected_overflow.txt" expected)
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
  fail("overflow: status ${rc}, err '${err}', out:\n${out}")
endif()

# An exclude term, and the signals before the tree. Later readers may add their own status
# lines after the Explorer ones.
file(WRITE "${WORK}/news.txt" "news\r\n")
run_dump(${common} --exclude "${news}" --menu-row 19 --screen-height 749 --signals)
string(CONCAT head "status\tExplorer Favorites:\ncurrent\tWeather\ncurrent\t.dotted\ncurrent\tA\ncurrent\tb\n"
              "current\tEmpty\ncurrent\tExample\n")
string(CONCAT tree "--\nMS IE Favorites\t3\t\n  News\t4\t\n    Weather\t5\thttp://weather.example/\n"
              "  Tools\t4\t\n  .dotted\t5\thttp://dotted.example/\n  A\t5\tN/A\n  b\t5\thttp://b.example/\n  Empty\t5\t\n"
              "  Example\t5\thttp://example.com/\n")
string(FIND "${out}" "${head}" at_head)
string(FIND "${out}" "${tree}" at_tree)
string(LENGTH "${out}" out_length)
string(LENGTH "${tree}" tree_length)
math(EXPR tree_start "${out_length} - ${tree_length}")
if(NOT rc EQUAL 0 OR NOT at_head EQUAL 0 OR NOT at_tree EQUAL tree_start)
  fail("signals: status ${rc}, err '${err}', out:\n${out}")
endif()

# Names in Greek, Chinese, accented Latin and an emoji, folders, links and URLs alike, come out
# as UTF-8 bytes (on Windows through the UTF-8 code page of the program's manifest).
program_path(intl "${FIXTURES}/international/Favorites")
set(intl_args --favorites "${intl}" --windows-dir "${win}" --menu-row 19 --screen-height 749)
file(REMOVE "${WORK}/exclude.txt")
run_dump(${intl_args} --exclude "${exclude}")
file(READ "${FIXTURES}/international/expected.txt" expected)
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected OR NOT err STREQUAL "")
  fail("international names: status ${rc}, err '${err}', out:\n${out}")
endif()
# A non-ASCII exclude term excludes, from a UTF-8 exclude file and from a Windows-1252 one.
string(ASCII 252 u_umlaut_1252)
foreach(term "Zürich" "Z${u_umlaut_1252}rich")
  file(WRITE "${WORK}/exclude.txt" "${term}\r\n")
  run_dump(${intl_args} --exclude "${exclude}")
  if(NOT rc EQUAL 0 OR out MATCHES "Caf" OR NOT out MATCHES "Smile")
    fail("exclude term '${term}': status ${rc}, out:\n${out}")
  endif()
endforeach()

# The Windows build reads quorvel.ini from the real Windows folder when no --windows-dir is given:
# a store it names follows the Favorites, and its Chromium switch leaves that store on. Copies of
# the prefix drop its quorvel.ini, so the file written here reaches no other test.
if(RUNNER)
  get_filename_component(store "${FIXTURES}/../chromium/store" ABSOLUTE)
  program_path(store "${store}")
  program_path(empty "${WORK}/windows")
  set(settings "$ENV{WINEPREFIX}/drive_c/windows/quorvel.ini")
  file(REMOVE "${WORK}/exclude.txt")
  file(WRITE "${settings}" "[Sources]\r\nChromium=0\r\n[Stores]\r\nPortable Chrome=chromium,${store}\r\n")
  run_dump(--favorites "${fav}" --local-app-data "${empty}" --app-data "${empty}" --exclude "${exclude}"
           --menu-row 19 --screen-height 749)
  file(REMOVE "${settings}")
  file(READ "${FIXTURES}/cli/expected.txt" expected)
  string(CONCAT expected "${expected}" "Portable Chrome\t3\t\n  Bookmarks bar\t4\t\n"
         "    Portable Docs\t12\thttps://docs.portable.example/\n    Outdoors\t4\t\n"
         "      Trail Map\t12\thttps://maps.portable.example/trail?id=3\n")
  if(NOT rc EQUAL 0 OR NOT out STREQUAL expected OR NOT err STREQUAL "")
    fail("the Windows folder's quorvel.ini: status ${rc}, err '${err}', out:\n${out}")
  endif()
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} quorvel-dump check(s) failed")
endif()
message(STATUS "quorvel-dump: all checks passed")

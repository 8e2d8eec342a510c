# SQLite for every target that links SQLite::SQLite3.
#
# "bundled": SQLite's single-file source (its amalgamation), pinned by the
# checksums of cmake/sqlite-source.sha256 and fetched by scripts/bootstrap.sh
# into third_party/sqlite/, built here as one shared library. Built as one file
# the compiler inlines SQLite's internals across what the system's split
# library keeps as separate files (record decoding, comparison, the b-tree),
# where the report's queries spend most of their time: the three report
# queries over a year run in about 0.8 of the CPU time.
# "system": the system's library. "auto" (the default): bundled when the
# pinned source is there, else the system's, saying why.
#
# Either way there is one SQLite in the process: the database layer, the
# translator's runtime functions and the server library that every connection
# loads all call the same copy. A program that links the database layer has it
# in the global scope, so an ODBC driver it loads (SQLite's, in the tests)
# binds its sqlite3_* calls to it too, although that driver also pulls in the
# system's library: nothing of that copy runs. (A host that loads the module
# privately, without the database layer of its own, would have SQLite's ODBC
# driver run the system's copy: harmless unless both open the same file.)
set(OFFAL_SQLITE "auto" CACHE STRING
    "SQLite to link: auto (bundled when third_party/sqlite has the pinned source, else system), bundled or system")
set_property(CACHE OFFAL_SQLITE PROPERTY STRINGS auto bundled system)
set(offal_sqlite_dir ${PROJECT_SOURCE_DIR}/third_party/sqlite)
set(offal_sqlite_pins ${CMAKE_CURRENT_LIST_DIR}/sqlite-source.sha256)

# Sets out_problem to why third_party/sqlite does not hold the pinned files,
# or to empty when it does.
function(offal_sqlite_source_problem out_problem)
  file(STRINGS ${offal_sqlite_pins} pins REGEX "^[0-9a-f]+ ")
  foreach(pin IN LISTS pins)
    string(REGEX REPLACE "^([0-9a-f]+) +\\*?(.*)$" "\\1;\\2" pin "${pin}")
    list(GET pin 0 pinned_sum)
    list(GET pin 1 name)
    if(NOT EXISTS ${offal_sqlite_dir}/${name})
      set(${out_problem} "third_party/sqlite/${name} is not there (scripts/bootstrap.sh fetches it)" PARENT_SCOPE)
      return()
    endif()
    file(SHA256 ${offal_sqlite_dir}/${name} sum)
    if(NOT sum STREQUAL pinned_sum)
      set(${out_problem} "third_party/sqlite/${name} is not the pinned one (scripts/bootstrap.sh fetches it again)"
          PARENT_SCOPE)
      return()
    endif()
    # A changed file configures again.
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${offal_sqlite_dir}/${name})
  endforeach()
  set(${out_problem} "" PARENT_SCOPE)
endfunction()

if(NOT OFFAL_SQLITE MATCHES "^(auto|bundled|system)$")
  message(FATAL_ERROR "OFFAL_SQLITE is auto, bundled or system, not ${OFFAL_SQLITE}")
endif()
set(offal_sqlite_problem "")
if(NOT OFFAL_SQLITE STREQUAL "system")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${offal_sqlite_pins})
  offal_sqlite_source_problem(offal_sqlite_problem)
  if(offal_sqlite_problem AND OFFAL_SQLITE STREQUAL "bundled")
    message(FATAL_ERROR "OFFAL_SQLITE=bundled: ${offal_sqlite_problem}")
  endif()
endif()

if(NOT OFFAL_SQLITE STREQUAL "system" AND NOT offal_sqlite_problem)
  file(STRINGS ${offal_sqlite_dir}/sqlite3.h offal_sqlite_version REGEX "^#define SQLITE_VERSION +\"")
  string(REGEX REPLACE ".*\"(.*)\".*" "\\1" offal_sqlite_version "${offal_sqlite_version}")
  message(STATUS "SQLite: bundled ${offal_sqlite_version}, built from third_party/sqlite/sqlite3.c")
  add_library(offal_sqlite3 SHARED ${offal_sqlite_dir}/sqlite3.c)
  target_include_directories(offal_sqlite3 SYSTEM PUBLIC ${offal_sqlite_dir})
  # The features the system's library has and this project uses (math
  # functions, loadable extensions, many binds), the thread safety it has, and
  # the lookaside allocator and no memory statistics, which it goes without.
  target_compile_definitions(offal_sqlite3 PRIVATE
    SQLITE_THREADSAFE=1
    SQLITE_ENABLE_MATH_FUNCTIONS
    SQLITE_ENABLE_COLUMN_METADATA
    SQLITE_MAX_VARIABLE_NUMBER=250000
    SQLITE_LIKE_DOESNT_MATCH_BLOBS
    SQLITE_SOUNDEX
    SQLITE_DEFAULT_MEMSTATUS=0)
  # -O2 in every build type: SQLite is not the project's code to debug.
  target_compile_options(offal_sqlite3 PRIVATE -O2 -w)
  # In the checking build the sanitizers watch SQLite too (a bad handle or a
  # freed buffer handed to it is found where it is used), but the fuzzers steer
  # by the project's code alone.
  if(CMAKE_C_FLAGS MATCHES "fuzzer-no-link")
    target_compile_options(offal_sqlite3 PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  target_link_libraries(offal_sqlite3 PRIVATE Threads::Threads ${CMAKE_DL_LIBS} m)
  add_library(SQLite::SQLite3 ALIAS offal_sqlite3)
else()
  find_package(SQLite3 REQUIRED)
  if(offal_sqlite_problem)
    message(STATUS "SQLite: system ${SQLite3_VERSION}, as ${offal_sqlite_problem}")
  else()
    message(STATUS "SQLite: system ${SQLite3_VERSION}")
  endif()
endif()

# SQLite for every target that links SQLite::SQLite3.
#
# "system" (the default): the system's library. "bundled": SQLite's
# single-file source (its amalgamation), pinned and checked by
# scripts/bootstrap.sh in third_party/sqlite/, built here as one shared
# library. Built as one file the compiler inlines SQLite's internals across
# what the system's split library keeps as separate files (record decoding,
# comparison, the b-tree), where the report's queries spend most of their
# time: the three report queries over a year ran in 0.82 of the CPU time.
# Not the default yet: the pinned version (3.53) words some errors otherwise
# (handled) and stores one staged value differently under a pt_BR locale
# (SharedRoutines.GravaClausulaInStoresEachKindInItsColumn).
# Either way there is one SQLite in the process: the database layer, the
# translator's runtime functions and the server library that every connection
# loads must all call the same copy.
set(OFFAL_SQLITE "system" CACHE STRING "SQLite to link: bundled (third_party/sqlite) or system")
set_property(CACHE OFFAL_SQLITE PROPERTY STRINGS bundled system)
set(offal_sqlite_dir ${PROJECT_SOURCE_DIR}/third_party/sqlite)

if(OFFAL_SQLITE STREQUAL "bundled" AND EXISTS ${offal_sqlite_dir}/sqlite3.c)
  file(STRINGS ${offal_sqlite_dir}/sqlite3.h offal_sqlite_version REGEX "^#define SQLITE_VERSION +\"")
  string(REGEX REPLACE ".*\"(.*)\".*" "\\1" offal_sqlite_version "${offal_sqlite_version}")
  message(STATUS "SQLite: bundled ${offal_sqlite_version} (${offal_sqlite_dir})")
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
  target_link_libraries(offal_sqlite3 PRIVATE Threads::Threads ${CMAKE_DL_LIBS} m)
  add_library(SQLite::SQLite3 ALIAS offal_sqlite3)
elseif(OFFAL_SQLITE STREQUAL "bundled")
  message(FATAL_ERROR "OFFAL_SQLITE=bundled: ${offal_sqlite_dir}/sqlite3.c is not there "
                      "(scripts/bootstrap.sh fetches it)")
elseif(OFFAL_SQLITE STREQUAL "system")
  find_package(SQLite3 REQUIRED)
else()
  message(FATAL_ERROR "OFFAL_SQLITE is bundled or system, not ${OFFAL_SQLITE}")
endif()

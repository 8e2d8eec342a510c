#pragma once
// REGEXP_LIKE, REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_REPLACE and REGEXP_COUNT on
// PCRE2, whose Perl-style syntax covers Oracle's (POSIX classes, \d \w \s,
// lazy quantifiers, back references).
//
// Patterns are input: more than 512 bytes is ORA-12733, as in Oracle, and a
// match that backtracks beyond a fixed budget stops with an error instead of
// running for ever on a pattern such as (a+)+b.
struct sqlite3;

namespace sql {
struct Session;
}

namespace sql::detail {

// oracle_regexp_like, oracle_regexp_substr, oracle_regexp_instr,
// oracle_regexp_replace and oracle_regexp_count.
void registerRegexpFunctions(sqlite3* db, Session& session);

}  // namespace sql::detail

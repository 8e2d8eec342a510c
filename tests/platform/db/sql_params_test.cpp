/*
 * Checks the parameter scanners in db/sql_params. parameterNames lists each :name once, keeping
 * the spelling of its first appearance and matching names without regard to case.
 * toPositionalMarkers turns every marker into ? and lists one name per marker, repeats included.
 * Both leave quoted text and comments alone, and neither takes := or :: as a marker.
 */
#include <gtest/gtest.h>

#include "db/sql_params.h"

namespace {

// A text and the names expected from it, in order of first appearance.
struct Case {
    const char* text;
    std::vector<std::string> names;
};

// The cases cover names that differ only in case (empresa and EMPRESA give one name), a name made
// of a digit, markers inside quotes or comments, '' inside a quoted text, := in a block, and ::
// after a column.
TEST(ParameterNames, FindsEachNameOnceOutsideQuotesAndComments) {
    const Case cases[] = {
        {"select * from t where a = :empresa and b = :EMPRESA", {"empresa"}},
        {"select :1 from dual", {"1"}},
        {"select ':x', \":y\" from dual where c = :z", {"z"}},
        {"select 1 -- :comment\n from t where d = :data /* :block */", {"data"}},
        {"BEGIN x := :valor; END;", {"valor"}},
        {"select to_char(d, 'hh24:mi:ss') from t where d between :DATA and :data_final", {"DATA", "data_final"}},
        {"select 'it''s :no' from t where a=:a", {"a"}},
        {"update t set a = :a, b = :B, c = :a", {"a", "B"}},
        {"select x::int from t where y = :y", {"y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(db::parameterNames(c.text), c.names) << c.text;
}

// Here the names follow every ?, so a repeated name appears once per marker with its own spelling.
// An unterminated quote runs to the end of the text, so the marker inside it is kept.
TEST(PositionalMarkers, ReplacesEveryOccurrenceAndLeavesQuotesAndCommentsAlone) {
    struct Marked {
        const char* text;
        const char* positional;
        std::vector<std::string> names;
    };
    const Marked cases[] = {
        {"select * from t where a = :empresa and b = :EMPRESA", "select * from t where a = ? and b = ?",
         {"empresa", "EMPRESA"}},
        {"select ':x', \":y\" from dual where c = :z -- :w\n/* :v */", "select ':x', \":y\" from dual where c = ? -- :w\n/* :v */",
         {"z"}},
        {"BEGIN x := :valor; END;", "BEGIN x := ?; END;", {"valor"}},
        {"select 'it''s :no', :a||:b from t", "select 'it''s :no', ?||? from t", {"a", "b"}},
        {"select :v::date from dual where 'a:b' = :1", "select ?::date from dual where 'a:b' = ?", {"v", "1"}},
        {"select 1 from dual", "select 1 from dual", {}},
        {"select ':unterminated", "select ':unterminated", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const db::PositionalText marked = db::toPositionalMarkers(c.text);
        EXPECT_EQ(marked.text, c.positional);
        EXPECT_EQ(marked.names, c.names);
    }
}

}  // namespace

// The wrapped statement with its markers, and the search condition texts.
#include "lookup/wrapped_statement.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using lookup::WrappedStatement;
using Entries = std::vector<std::string>;

// The caller statement spans three lines and carries its own ORDER BY, so the expectations below
// show wrap keeps it whole in a single entry and leaves its ordering alone.
const std::string kCaller = "SELECT codigo, descricao\n  FROM linha\n ORDER BY descricao";

TEST(WrappedStatement, WrapKeepsTheCallerStatementAsOneEntry) {
    const WrappedStatement s = WrappedStatement::wrap(kCaller);
    // The order is opening, caller statement, closing parenthesis, condition marker and ordering
    // marker; text() ends every entry, the last one included, with a newline.
    EXPECT_EQ(s.entries(), (Entries{"SELECT * FROM (", kCaller, ")", "/* Clausula WHERE */",
                                    "/* Clausula ORDER BY */"}));
    EXPECT_EQ(s.text(), "SELECT * FROM (\n" + kCaller + "\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n");
    // With kViewNamedT, the opening selects T.* (followed by two blanks) and the closing
    // parenthesis names the view T, with a trailing blank.
    EXPECT_EQ(WrappedStatement::wrap("x", lookup::kViewNamedT).entries().front(), "SELECT T.*  FROM (");
    EXPECT_EQ(WrappedStatement::wrap("x", lookup::kViewNamedT).entries()[2], ") T ");
}

TEST(WrappedStatement, ReplacingOnePartKeepsTheOther) {
    WrappedStatement s = WrappedStatement::wrap("q");
    // Each part goes directly after its own marker, so the ordering set first stays below the
    // condition added later.
    s.replaceOrdering("ORDER BY \"A\"");
    s.replaceCondition("WHERE c1");
    s.replaceCondition("WHERE c2");  // replaces, never accumulates
    EXPECT_EQ(s.entries(), (Entries{"SELECT * FROM (", "q", ")", "/* Clausula WHERE */", "WHERE c2",
                                    "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
    s.replaceOrdering("ORDER BY \"B\"");
    s.replaceOrdering("ORDER BY \"C\"");
    EXPECT_EQ(s.entries(), (Entries{"SELECT * FROM (", "q", ")", "/* Clausula WHERE */", "WHERE c2",
                                    "/* Clausula ORDER BY */", "ORDER BY \"C\""}));
}

// lastEntryWith gives the index of the last entry containing the text, so the wrapper's markers at
// indexes 3 and 4 win over the copies inside the caller at index 1.
TEST(WrappedStatement, TheLastMarkerCounts) {
    // A caller statement that holds both marker texts itself stays untouched.
    const std::string caller = "SELECT 1 a /* Clausula WHERE */ /* Clausula ORDER BY */ FROM dual";
    WrappedStatement s = WrappedStatement::wrap(caller);
    EXPECT_EQ(s.lastEntryWith(lookup::kWhereMarker), 3u);
    EXPECT_EQ(s.lastEntryWith(lookup::kOrderByMarker), 4u);
    s.replaceCondition("WHERE x");
    s.replaceOrdering("ORDER BY \"A\"");
    EXPECT_EQ(s.entries(), (Entries{"SELECT * FROM (", caller, ")", "/* Clausula WHERE */", "WHERE x",
                                    "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
    // An empty result is falsy when no entry holds the marker.
    EXPECT_FALSE(WrappedStatement(Entries{"SELECT 1"}).lastEntryWith(lookup::kWhereMarker));
}

// With no markers, the first ordering appends both markers and then itself; the second call finds
// them and replaces only the ordering.
TEST(WrappedStatement, OrderingOfATextWithoutMarkersAddsBoth) {
    WrappedStatement s(Entries{"SELECT a FROM t"});
    s.replaceOrdering("ORDER BY \"A\"");
    s.replaceOrdering("ORDER BY \"B\"");
    EXPECT_EQ(s.entries(),
              (Entries{"SELECT a FROM t", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
    // Lines after the ordering marker are replaced with it.
    WrappedStatement extra(Entries{"q", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "x", "y"});
    extra.replaceOrdering("ORDER BY \"A\"");
    EXPECT_EQ(extra.entries(), (Entries{"q", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
}

// Each case lacks a marker or has the ordering marker before the condition marker; the throw
// leaves the entries exactly as they were.
TEST(WrappedStatement, ConditionNeedsBothMarkersInOrder) {
    for (const Entries& entries : {Entries{"q"}, Entries{"q", "/* Clausula WHERE */"},
                                   Entries{"q", "/* Clausula ORDER BY */", "/* Clausula WHERE */"}}) {
        WrappedStatement s(entries);
        EXPECT_THROW(s.replaceCondition("WHERE x"), std::invalid_argument);
        EXPECT_EQ(s.entries(), entries);
    }
}

// Each embedded delimiter is doubled inside the added pair: a"b"" becomes "a""b""""", and each '
// in a literal likewise becomes ''.
TEST(SearchTexts, QuotedNamesAndValues) {
    EXPECT_EQ(lookup::quotedIdentifier("DESCRICAO"), "\"DESCRICAO\"");
    EXPECT_EQ(lookup::quotedIdentifier("a\"b\"\""), "\"a\"\"b\"\"\"\"\"");
    EXPECT_EQ(lookup::orderByColumn("Nome \"x\""), "ORDER BY \"Nome \"\"x\"\"\"");
    EXPECT_EQ(lookup::quotedLiteral("O'Brien ''"), "'O''Brien '''''");
}

// Every operator keeps its value in a quoted literal followed by one blank; the three word modes
// put % at the start, the end or both.
TEST(SearchTexts, Predicates) {
    struct Case {
        const char* op;
        std::string value;
        const char* expected;
    };
    // The value is trimmed of blanks, tabs and line ends at both ends, and its quotes are doubled;
    // the bytes 0x01 and 0x1f are dropped, while 0x7f stays.
    const Case cases[] = {
        {"Contendo", "boi", "LIKE '%boi%' "},
        {"Iniciado", "boi", "LIKE 'boi%' "},
        {"Finalizado", "boi", "LIKE '%boi' "},
        {"=", "10", "= '10' "},
        {"<", "10", "< '10' "},
        {"<=", "10", "<= '10' "},
        {">", "10", "> '10' "},
        {">=", "10", ">= '10' "},
        {"<>", "10", "<> '10' "},
        {"Contendo", " \t d'água\r\n ", "LIKE '%d''água%' "},
        {"=", "x' OR '1'='1", "= 'x'' OR ''1''=''1' "},
        {"Contendo", "", "LIKE '%%' "},
        {"=", std::string("\x01\x1f" "a b\x7f", 6), "= 'a b\x7f' "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " [" + c.value + "]");
        EXPECT_EQ(lookup::predicate(c.op, c.value), c.expected);
    }
    // Any operator outside the listed names, the empty one included, throws rather than reaching
    // the text.
    EXPECT_THROW(lookup::predicate("; DROP", "x"), std::invalid_argument);
    EXPECT_THROW(lookup::predicate("", "x"), std::invalid_argument);
}

// An accented small letter stays small in capitals mode, so it does not match
// the capital the database makes of the column.
TEST(SearchTexts, CaseModesChangeOnlyAsciiLetters) {
    struct Case {
        lookup::CaseMode mode;
        const char* expected;
    };
    const Case cases[] = {
        {lookup::CaseMode::Upper, "WHERE Upper(\"DESCRICAO\") LIKE '%MIúDOS ÁGUA%' "},
        {lookup::CaseMode::Lower, "WHERE Lower(\"DESCRICAO\") LIKE '%miúdos Água%' "},
        {lookup::CaseMode::Identical, "WHERE \"DESCRICAO\" LIKE '%Miúdos Água%' "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The column is quoted, and the Upper and Lower modes wrap it in that function and change
        // the value's case; Identical wraps nothing and keeps the value as given.
        EXPECT_EQ(lookup::searchCondition("DESCRICAO", c.mode, "Contendo", "Miúdos Água"), c.expected);
    }
}

}  // namespace

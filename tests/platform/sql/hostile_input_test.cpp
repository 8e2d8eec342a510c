// Texts a hostile user could send: very long chains, deep nesting, numbers
// and positions far out of range. Each gives Oracle's result or a clear
// error; none may crash or hang the process.
#include <gtest/gtest.h>

#include <functional>

#include "oracle_fixture.h"

namespace {

using sqltest::OracleDb;

// Joins `times` copies of `piece`, putting `separator` only between copies; for example
// repeated("1", 3, "+") gives "1+1+1", and a count of zero or less gives an empty string.
std::string repeated(const std::string& piece, int times, const std::string& separator = "") {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? separator : "") + piece;
    return out;
}

// "select 1 n from dual" to "select count n from dual", joined by the
// operators in turn.
std::string numbered(size_t count, const std::vector<std::string>& operators) {
    // Query k selects the number k. The operator in front of query k is operators[(k - 2) % size],
    // so with three operators query 2 follows the first, query 3 the second, query 4 the third,
    // and query 5 the first again. A count of zero gives an empty string.
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += (i ? operators[(i - 1) % operators.size()] : "") + "select " + std::to_string(i + 1) + " n from dual";
    return out;
}

// The last shape builds one query more than this limit, so that it gets the error.
constexpr size_t kMixed = sql::kMaxMixedCompoundTerms;

// The text is built by a function, so the large strings are made one at a time inside the loop,
// under that shape's trace. An empty `error` means the row is expected, and a non-empty one means
// the error fragment is expected.
struct Shape {
    const char* what;
    std::function<std::string()> text;
    // Either the one row expected or a fragment of the error.
    std::string row;
    std::string error;
};

TEST(HostileInput, LongChainsAndDeepNesting) {
    OracleDb db;
    db.run("create table t.um (n number)");
    db.run("insert into t.um (n) values (1)");
    db.run("create index t.um_n on t.um (n)");  // so that the engine tries it for an OR
    // Only the start of the engine's message, with the limit in it, is matched as a substring.
    const std::string tooDeep = "nested too deeply (more than " + std::to_string(sql::kMaxNestingDepth);
    // Worked figures: 19,999 false comparisons ORed with one true one count 1 row. Forty NOTs are
    // an even number, so the condition stays true. 20,000 copies of 5000 still match once. 700
    // queries joined by UNION ALL sum to 700·701/2 = 245350.
    const Shape shapes[] = {
        {"10,000 added terms", [] { return "select " + repeated("1", 10000, "+") + " from dual"; }, "10000", ""},
        {"30 added terms", [] { return "select " + repeated("1", 30, "+") + " from dual"; }, "30", ""},
        {"20,000 ORed comparisons",
         [] { return "select count(*) from dual where " + repeated("1 = 2", 19999, " or ") + " or 1 = 1"; }, "1", ""},
        {"20,000 ANDed comparisons",
         [] { return "select count(*) from t.um where " + repeated("n = 1", 20000, " and "); }, "1", ""},
        {"1,200 ANDed conditions, each an OR on an indexed column",
         [] { return "select count(*) from t.um where " + repeated("(n = 1 or n > 0)", 1200, " and "); }, "1", ""},
        {"the same inside an IN subquery",
         [] {
             // The outer query and the subquery each carry the 1,200 ANDed ORs.
             return "select count(*) from t.um where n in (select n from t.um where " +
                    repeated("(n = 1 or n > 0)", 1200, " and ") + ")";
         },
         "1", ""},
        {"30,000 NOT", [] { return "select count(*) from dual where " + repeated("not ", 30000) + "1 = 1"; },
         "", tooDeep},
        {"even NOTs within the limit",
         [] { return "select count(*) from dual where " + repeated("not ", 40) + "1 = 1"; },
         "1", ""},
        {"10,000 parentheses",
         [] { return "select " + repeated("(", 10000) + "1" + repeated(")", 10000) + " from dual"; }, "", tooDeep},
        {"10,000 unary minus", [] { return "select " + repeated("- ", 10000) + "1 from dual"; }, "", tooDeep},
        {"10,000 concatenated pieces",
         [] { return "select length(" + repeated("'ab'", 10000, " || ") + ") from dual"; }, "20000", ""},
        {"long chains inside nested subqueries",
         [] {
             // 150 ones multiplied still give 1.
             std::string inner = repeated("1", 150, "*");
             // Four wraps make scalar subqueries, so the text has five SELECT levels with the
             // chain in the innermost one.
             for (int i = 0; i < 4; ++i) inner = "(select " + inner + " from dual)";
             return "select " + inner + " from dual";
         },
         "1", ""},
        {"a long IN list",
         [] { return "select count(*) from dual where 5000 in (" + repeated("5000", 20000, ", ") + ")"; },
         "1", ""},
        {"700 queries joined by UNION ALL",
         [] { return "select count(*), sum(n) from (" + numbered(700, {" union all "}) + ")"; }, "700|245350", ""},
        {"30,000 queries joined by UNION",
         [] { return "select count(*) from (" + numbered(30000, {" union "}) + ")"; }, "30000", ""},
        {"1,200 queries joined by UNION ALL, UNION and MINUS in turn",
         [] {
             // The operators run left to right. Every query numbered 4, 7, … (k ≡ 1 mod 3, k > 1)
             // follows MINUS, and it was never in the set, so it is simply left out. That removes
             // 399 of the 1,200, leaving 801, with 1 as the minimum and 1200 as the maximum.
             return "select count(*), min(n), max(n) from (" +
                    numbered(1200, {" union all ", " union ", " minus "}) + ")";
         },
         "801|1|1200", ""},
        {"700 queries ending with ORDER BY, in an inline view",
         [] { return "select max(n) from (" + numbered(700, {" union all "}) + " order by 1 desc)"; }, "700", ""},
        {"more queries joined by different operators than the limit",
         [] { return "select count(*) from (" + numbered(kMixed + 1, {" union all ", " minus "}) + ")"; }, "",
         "compound query too long: more than " + std::to_string(kMixed)},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        // The text is built here, once per shape, outside the try block.
        std::string text = s.text();
        try {
            auto rows = db.rows(text);
            // An ASSERT failure returns from the whole test, so the shapes after it are not run.
            ASSERT_EQ(rows.size(), 1u);
            if (s.error.empty()) EXPECT_EQ(rows[0], s.row);
            else ADD_FAILURE() << "translated, expected an error";
        } catch (const std::exception& e) {
            // The message is cut to 300 characters so that errors quoting huge texts do not flood
            // the output. The expected fragment must therefore appear within that prefix.
            std::string message = std::string(e.what()).substr(0, 300);
            if (!s.error.empty()) EXPECT_NE(message.find(s.error), std::string::npos) << message;
            else ADD_FAILURE() << message;
        }
    }
}

// An expected value that is an Oracle error code is matched against the error message instead of a
// row.
struct Value {
    const char* oracle;
    const char* expected;  // the value, or the Oracle error code
};

TEST(HostileInput, ArgumentsOutOfRange) {
    OracleDb db;
    // Example of a negative position: instr('abcabcabc', 'abc', -3) starts backwards at 9 − 3 + 1
    // = 7 and finds 7. With -1 and the second occurrence, it passes 7 and finds 4.
    const Value values[] = {
        {"instr('a', 'abc', -1e19)", "0"},
        {"instr('abc', 'c', 1e19)", "0"},
        {"instr('abcabc', 'c', 1, 1e19)", "0"},
        {"instr('abc', 'c', 1, -1e19)", "ORA-01428"},
        {"instr('abcabcabc', 'abc', -3)", "7"},
        {"instr('abcabcabc', 'abc', -1, 2)", "4"},
        {"instr('abcabcabc', 'abc', 0)", "0"},
        {"substr('abc', 1e19)", "NULL"},
        {"substr('abc', -1e19)", "NULL"},
        {"substr('abc', 2, 1e19)", "bc"},
        {"substr('abc', 1, -1e19)", "NULL"},
        {"lpad('a', 1e19)", "ORA-01428"},
        {"lpad('ab', -1e19)", "NULL"},
        {"round(1.5, 1e20)", "1.5"},
        {"round(1.5, -1e20)", "0"},
        {"trunc(1.5, 1e20)", "1.5"},
        {"round(1.5, 0.9)", "2"},
        {"1e400", "ORA-01426"},
        {"-1e400", "ORA-01426"},
        {"1e-400", "0"},
        // NUMBER holds magnitudes from 1E-130 up to below 1E126.
        {"1e-131", "0"},
        {"-1e-131", "0"},
        {"0.1e-130", "0"},
        {"1e-130", "1e-130"},
        {"1e-131 + 1", "1"},
        {"to_number('1e-131')", "0"},
        {"to_number('-1,5e-131')", "0"},
        {"power(10, -131)", "0"},
        {"1e300 * 1e300", "ORA-01426"},
        {"to_number('1e400')", "ORA-01426"},
        {"power(10, 400)", "ORA-01426"},
        {"trunc(sysdate + 1e300)", "ORA-01841"},
        {"sysdate + 1e300", "ORA-01841"},
        {"sysdate - 1e7", "ORA-01841"},
        {"to_char(sysdate + 3000000)", "ORA-01841"},
        {"round(sysdate + 1e300, 'MM')", "ORA-01841"},
        {"to_char(trunc(to_date('31/12/9999', 'DD/MM/YYYY')), 'DD/MM/YYYY')", "31/12/9999"},
        {"to_char(to_date('01/01/0001', 'DD/MM/YYYY'), 'DD/MM/YYYY')", "01/01/0001"},
        {"to_char(to_date('01/01/0001', 'DD/MM/YYYY') - 0.5)", "ORA-01841"},
        {"to_char(to_date('31/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS') + 0.9 / 86400)", "ORA-01841"},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(v.oracle);
        try {
            // Each expression is evaluated alone, as the one column of a query on dual.
            auto rows = db.rows(std::string("select ") + v.oracle + " from dual");
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0], v.expected);
        } catch (const std::exception& e) {
            // The code only needs to be a substring, so any message containing it passes. A value
            // expected where an error was thrown fails here.
            EXPECT_NE(std::string(e.what()).find(v.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace

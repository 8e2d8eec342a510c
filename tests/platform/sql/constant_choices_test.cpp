// CASE and DECODE that constants decide: with the plan rewrites they are
// spelled as the branch they take, and every query gives the same rows and
// headings as the plain translation, on data made to break it (NULL values,
// a number kept as text, text that is no number, an empty result). Those
// that constants do not decide keep their CASE.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

using sqltest::Bind;
using sqltest::OracleDb;

class ConstantChoices : public ::testing::Test {
protected:
    void SetUp() override {
        for (OracleDb* db : {&rewritten, &plain}) {
            db->run("CREATE TABLE p.t (id NUMBER, n NUMBER(12,3), s VARCHAR2(5))");
            for (const char* row : {"1, 5, '5'", "2, NULL, NULL", "3, 0, '0'", "4, 2.5, 'x'", "5, -1.25, '5.0'"})
                db->run(std::string("INSERT INTO p.t VALUES (") + row + ")");
        }
        plain.translator.setPlanRewrites(false);
    }

    bool keepsCase(const std::string& oracle) {
        return rewritten.translator.translate(oracle)->statements.back().sql.find("CASE") != std::string::npos;
    }

    OracleDb rewritten, plain;
};

struct Case {
    const char* what;
    std::string oracle;
    bool decided;
};

// Headings, types and rows, or the error: text that is no number fails the
// same way with the rewrites as without them.
std::string outcome(OracleDb& db, const std::string& oracle) {
    try {
        const sqltest::Result r = db.run(oracle, {{"x", Bind::num(1)}});
        std::string out;
        for (size_t i = 0; i < r.names.size(); ++i)
            out += r.names[i] + ":" + std::to_string(static_cast<int>(r.types[i])) + " ";
        for (const std::string& row : r.rows) out += "\n" + row;
        return out;
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

std::string overT(const std::string& items, const std::string& rest = "") {
    return "SELECT t.id, " + items + " FROM p.t t " + rest + " ORDER BY t.id";
}

TEST_F(ConstantChoices, SameRowsAsThePlainTranslation) {
    const Case cases[] = {
        {"DECODE of a branch's flags, the result taken", overT("decode(1, 1, t.n, 0) v"), true},
        {"DECODE of a branch's flags, the default", overT("decode(0, 1, t.n, 0) v"), true},
        {"DECODE matches NULL with NULL", overT("decode(NULL, NULL, t.s, 'n') v"), true},
        {"DECODE without a default and no match", overT("decode(0, 1, t.n) v"), true},
        {"flags joined by OR, the negated branch not taken",
         overT("CASE WHEN (1 = 1) OR (0 = 1) THEN t.n WHEN (0 = 1) THEN -t.n ELSE 0 END v"), true},
        {"the negated branch taken",
         overT("CASE WHEN (0 = 1) OR (0 = 1) THEN t.n WHEN (1 = 1) THEN -t.n ELSE 0 END v"), true},
        {"a comparison with NULL is never true", overT("CASE WHEN NULL = NULL THEN 1 ELSE 2 END v"), true},
        {"NOT of an unknown comparison is unknown", overT("CASE WHEN NOT (NULL = 1) THEN 1 ELSE 2 END v"), true},
        {"unknown OR true is true", overT("CASE WHEN (NULL = 1) OR (2 > 1) THEN t.s END v"), true},
        {"unknown AND false is false", overT("CASE WHEN (NULL = 1) AND (2 < 1) THEN 1 ELSE t.n END v"), true},
        {"no branch taken and no ELSE", overT("CASE WHEN 1 = 0 THEN t.n END v"), true},
        {"a CASE on a literal", overT("CASE 2 WHEN 1 THEN 'a' WHEN 2.0 THEN t.s END v"), true},
        {"a test after the branch taken is left out", overT("CASE WHEN 1 = 1 THEN 'a' WHEN t.n = 5 THEN 'b' END v"),
         true},
        {"the branch compared with text keeps Oracle's conversion",
         overT("t.n", "WHERE CASE WHEN 1 = 1 THEN t.n END = '5'"), true},
        {"the branch as text compared with a number", overT("t.s", "WHERE CASE WHEN 1 = 1 THEN t.s END = 5"), true},
        {"sums of a branch's flags", "SELECT SUM(decode(0, 1, t.n, 0)) a, SUM(decode(1, 1, t.n, 0)) b, COUNT(*) c"
                                     " FROM p.t t",
         true},
        {"sums of a branch's flags over no rows", "SELECT SUM(decode(0, 1, t.n, 0)) a, SUM(decode(1, 1, 1, 0)) b"
                                                  " FROM p.t t WHERE t.id > 99",
         true},
        {"grouped on a decided CASE", "SELECT CASE WHEN 1 = 1 THEN t.s END k, COUNT(*) c FROM p.t t"
                                      " GROUP BY CASE WHEN 1 = 1 THEN t.s END ORDER BY 1",
         true},
        {"a column in a test", overT("CASE WHEN t.n = 5 THEN 1 ELSE 0 END v"), false},
        {"DECODE of a column", overT("decode(t.n, 5, 'a', 'b') v"), false},
        {"a bind in a branch left out", overT("CASE WHEN 1 = 1 THEN t.n ELSE :x END v"), false},
        {"a bind in the test", overT("CASE WHEN :x = 1 THEN t.n ELSE 0 END v"), false},
        {"a subquery in a branch left out", overT("CASE WHEN 1 = 0 THEN (SELECT max(n) FROM p.t) ELSE 1 END v"),
         false},
        {"a literal in the decimal form", overT("CASE WHEN 0.1000000000000000000001 = 0.1 THEN 1 ELSE 2 END v"),
         false},
        {"text literals", overT("CASE WHEN 'a' = 'a' THEN 1 ELSE 2 END v"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.oracle);
        EXPECT_EQ(keepsCase(c.oracle), !c.decided);
        EXPECT_EQ(outcome(rewritten, c.oracle), outcome(plain, c.oracle));
    }
}

// The sums of the lot branches once grouped inside a UNION ALL: the flags
// of each branch decide its CASEs, the branch's sums read only the weights
// (and the engine sums equal expressions once).
TEST_F(ConstantChoices, PartialSumsOfAUnionReadOnlyTheWeights) {
    const std::string oracle =
        "SELECT * FROM (SELECT y.id, SUM(CASE WHEN ((producao = 1) OR (sobra = 1)) THEN y.n"
        " WHEN (anterior = 1) THEN -y.n ELSE 0 END) liquido, SUM(decode(producao, 1, y.n, 0)) produzido,"
        " SUM(decode(sobra, 1, y.n, 0)) sobra, SUM(decode(anterior, 1, y.n, 0)) anterior FROM ("
        "SELECT t.id, t.n, 1 producao, 0 sobra, 0 anterior FROM p.t t UNION ALL "
        "SELECT t.id, t.n, 0, 1, 0 FROM p.t t WHERE t.id < 3 UNION ALL "
        "SELECT t.id, t.n, 0, 0, 1 FROM p.t t WHERE t.id > 3) y GROUP BY y.id) ORDER BY 1";
    EXPECT_FALSE(keepsCase(oracle));
    const sqltest::Result mine = rewritten.run(oracle);
    EXPECT_EQ(mine.rows, plain.run(oracle).rows);
    EXPECT_EQ(mine.rows, (std::vector<std::string>{"1|10|5|5|0", "2|NULL|0|0|0", "3|0|0|0|0",
                                                   "4|0|2.5|0|2.5", "5|0|-1.25|0|-1.25"}));
}

}  // namespace

// GROUP BY columns a key determines: every query gives the same rows, in the
// same order, and the same headings with the rewrite as with the plain
// translation, on data made to break it (two species of one description,
// rows that match no line, a unique key that holds NULLs, a key of two
// columns). The GROUP BY items that must stay are checked to stay.
#include <gtest/gtest.h>

#include <algorithm>

#include "oracle_fixture.h"

namespace {

using sqltest::Binds;
using sqltest::OracleDb;

class DeterminedGroupKeys : public sqltest::RewrittenAndPlain {
protected:
    void fill(OracleDb& db) override {
        db.run("CREATE TABLE p.lp (id NUMBER NOT NULL PRIMARY KEY, descr VARCHAR2(30), empresa NUMBER)");
        db.run("CREATE TABLE p.esp (id NUMBER NOT NULL PRIMARY KEY, descr VARCHAR2(20), sexo CHAR(1))");
        db.run("CREATE TABLE p.c (id NUMBER NOT NULL PRIMARY KEY, lp NUMBER, esp NUMBER, peso NUMBER(9,3))");
        db.run("CREATE TABLE p.u (code VARCHAR2(10), descr VARCHAR2(20))");
        db.run("CREATE UNIQUE INDEX p.u_code ON p.u (code)");
        db.run("CREATE TABLE p.k2 (a NUMBER NOT NULL, b NUMBER NOT NULL, descr VARCHAR2(10), PRIMARY KEY (a, b))");
        const char* rows[] = {
            "p.lp VALUES (3, 'ABATE E MIUDOS BOVINOS', 1)", "p.lp VALUES (1, 'MIUDOS 2o TURNO', 1)",
            "p.lp VALUES (2, 'DESOSSA', NULL)", "p.lp VALUES (4, NULL, 2)",
            // Two species share a description.
            "p.esp VALUES (1, 'BOI', 'M')", "p.esp VALUES (2, 'BOI', 'F')", "p.esp VALUES (3, 'NOVILHA', 'F')",
            // Carcass 7 has no line, 8 a line that does not exist.
            "p.c VALUES (1, 3, 1, 250.5)", "p.c VALUES (2, 3, 2, 240)", "p.c VALUES (3, 1, 1, 260.25)",
            "p.c VALUES (4, 2, 3, 200)", "p.c VALUES (5, 4, 3, NULL)", "p.c VALUES (6, 3, 3, 210.125)",
            "p.c VALUES (7, NULL, 1, 1)", "p.c VALUES (8, 9, 2, 2)",
            "p.u VALUES (NULL, 'X')", "p.u VALUES (NULL, 'Y')", "p.u VALUES ('A', 'Z')",
            "p.k2 VALUES (1, 1, 'um')", "p.k2 VALUES (1, 2, 'dois')", "p.k2 VALUES (2, 1, 'um')"};
        for (const char* row : rows) db.run(std::string("INSERT INTO ") + row);
        db.translator.catalog().loadFrom(db.db);  // keys are read from the file
    }

    // Whether the last GROUP BY of the translation names the column.
    bool groupsBy(const std::string& oracle, const std::string& column) {
        const std::string sql = rewrittenSql(oracle);
        const size_t from = sql.rfind("GROUP BY ");
        if (from == std::string::npos) return false;
        size_t to = std::min(sql.find(" HAVING ", from), sql.find(" ORDER BY ", from));
        return sql.substr(from, to == std::string::npos ? std::string::npos : to - from).find(column) !=
               std::string::npos;
    }
};

struct Case {
    const char* what;
    const char* oracle;
    const char* column;  // as printed
    bool grouped;        // still in the GROUP BY
};

TEST_F(DeterminedGroupKeys, SameRowsAsThePlainTranslation) {
    const Case cases[] = {
        {"a line's description after its key, no ORDER BY",
         "SELECT lp.id, lp.descr, esp.descr, COUNT(1), SUM(c.peso), MIN(c.peso), MAX(esp.sexo)"
         " FROM p.c c, p.lp lp, p.esp esp WHERE c.lp = lp.id AND c.esp = esp.id GROUP BY lp.id, lp.descr, esp.descr",
         "\"LP\".\"DESCR\"", false},
        {"an optional line: its description and company after its key",
         "SELECT lp.id, lp.descr, nvl(lp.empresa, 0), COUNT(c.id) FROM p.c c, p.lp lp WHERE c.lp = lp.id(+)"
         " GROUP BY lp.id, lp.descr, lp.empresa",
         "\"LP\".\"EMPRESA\"", false},
        {"the description named in HAVING and ORDER BY",
         "SELECT lp.descr, SUM(c.peso) FROM p.c c, p.lp lp WHERE c.lp = lp.id GROUP BY lp.id, lp.descr"
         " HAVING lp.descr <> 'DESOSSA' ORDER BY lp.descr DESC",
         "\"LP\".\"DESCR\"", false},
        {"a key of two columns listed whole", "SELECT descr, COUNT(*) FROM p.k2 GROUP BY a, b, descr",
         "\"DESCR\"", false},
        {"the description before its key",
         "SELECT lp.descr, COUNT(*) FROM p.c c, p.lp lp WHERE c.lp = lp.id GROUP BY lp.descr, lp.id",
         "\"LP\".\"DESCR\"", true},
        {"species grouped by description, not by key",
         "SELECT esp.descr, esp.sexo, COUNT(*) FROM p.c c, p.esp esp WHERE c.esp = esp.id GROUP BY esp.descr, esp.sexo",
         "\"ESP\".\"SEXO\"", true},
        {"a unique key that holds NULLs", "SELECT code, descr, COUNT(*) FROM p.u GROUP BY code, descr", "\"DESCR\"",
         true},
        {"half a key of two columns", "SELECT a, descr, COUNT(*) FROM p.k2 GROUP BY a, descr", "\"DESCR\"", true},
        {"a window over the groups",
         "SELECT lp.id, lp.descr, row_number() OVER (ORDER BY lp.descr) r FROM p.c c, p.lp lp WHERE c.lp = lp.id"
         " GROUP BY lp.id, lp.descr",
         "\"LP\".\"DESCR\"", true},
        {"a DISTINCT count", "SELECT lp.id, lp.descr, COUNT(DISTINCT c.esp) FROM p.c c, p.lp lp WHERE c.lp = lp.id"
                             " GROUP BY lp.id, lp.descr",
         "\"LP\".\"DESCR\"", true},
        {"a subquery in the select list",
         "SELECT lp.id, lp.descr, (SELECT COUNT(*) FROM p.esp) n FROM p.c c, p.lp lp WHERE c.lp = lp.id"
         " GROUP BY lp.id, lp.descr",
         "\"LP\".\"DESCR\"", true},
        {"an average", "SELECT lp.id, lp.descr, AVG(c.peso) FROM p.c c, p.lp lp WHERE c.lp = lp.id"
                       " GROUP BY lp.id, lp.descr",
         "\"LP\".\"DESCR\"", true},
    };
    const Binds none;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.oracle);
        try {
            EXPECT_EQ(groupsBy(c.oracle, c.column), c.grouped);
            sqltest::expectSameResults(rewritten, plain, c.oracle, {&none});
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The raw material's rows by line, species and typification as the report
// groups them, worked out by hand: the plain translation could share a fault
// with the rewrite, the hand cannot.
TEST_F(DeterminedGroupKeys, FiguresByLineAndSpecies) {
    const char* oracle =
        "SELECT lp.id, lp.descr, esp.descr, COUNT(1), SUM(decode(esp.sexo, 'M', 1, 0)), SUM(c.peso)"
        " FROM p.c c, p.lp lp, p.esp esp WHERE c.lp = lp.id AND c.esp = esp.id"
        " GROUP BY lp.id, lp.descr, esp.descr ORDER BY lp.descr";
    ASSERT_FALSE(groupsBy(oracle, "\"LP\".\"DESCR\""));
    EXPECT_EQ(rewritten.rows(oracle),
              (std::vector<std::string>{"3|ABATE E MIUDOS BOVINOS|BOI|2|1|490.5",
                                        "3|ABATE E MIUDOS BOVINOS|NOVILHA|1|0|210.125", "2|DESOSSA|NOVILHA|1|0|200",
                                        "1|MIUDOS 2o TURNO|BOI|1|1|260.25", "4|NULL|NOVILHA|1|0|NULL"}));
}

}  // namespace

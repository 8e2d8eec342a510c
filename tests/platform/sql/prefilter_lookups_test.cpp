// Lookups filtered before the joins: every query gives the same rows, in the
// same order, with the rewrite as with the plain translation, on data made to
// break it (lots without a parameter or with one that does not exist,
// parameters whose flags are NULL, a text code that a number test would fail
// to convert). Where the rule must stay away, the text keeps no added
// condition.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

using sqltest::Binds;
using sqltest::OracleDb;

class PrefilterLookups : public sqltest::RewrittenAndPlain {
protected:
    void fill(OracleDb& db) override {
        db.run("CREATE TABLE p.pl (id NUMBER NOT NULL PRIMARY KEY, sobra NUMBER, rendimento NUMBER,"
               " codigo VARCHAR2(5), grupo NUMBER)");
        db.run("CREATE TABLE p.t (id NUMBER NOT NULL PRIMARY KEY, origem CHAR(1))");
        db.run("CREATE TABLE p.l (id NUMBER NOT NULL PRIMARY KEY, dt DATE, param NUMBER, param_txt VARCHAR2(5),"
               " t NUMBER, peso NUMBER(9,3))");
        const char* rows[] = {
            // Parameter 4's code is no number: a test that converted it would fail.
            "p.pl VALUES (1, 0, 1, '10', 7)", "p.pl VALUES (2, 1, 1, '20', 7)", "p.pl VALUES (3, NULL, 1, '30', 8)",
            "p.pl VALUES (4, 1, 0, 'X', 8)", "p.pl VALUES (5, 1, NULL, '50', 9)",
            "p.t VALUES (1, 'M')", "p.t VALUES (2, 'A')",
            // Lot 6 has no parameter, lot 7 one that does not exist; lot 9, the one
            // with parameter 4, is out of the period.
            "p.l VALUES (1, DATE '2024-01-02', 1, '1', 1, 10.5)", "p.l VALUES (2, DATE '2024-01-03', 2, '2', 1, 20.25)",
            "p.l VALUES (3, DATE '2024-01-03', 2, '2', 2, 7)", "p.l VALUES (4, DATE '2024-01-04', 3, '3', 1, 1.125)",
            "p.l VALUES (5, DATE '2024-01-05', 5, '5', 1, 3)", "p.l VALUES (6, DATE '2024-01-05', NULL, NULL, 1, 4)",
            "p.l VALUES (7, DATE '2024-01-06', 99, '99', 1, 5)", "p.l VALUES (8, DATE '2024-01-07', 5, '5', 2, 6)",
            "p.l VALUES (9, DATE '2023-12-31', 4, '4', 1, 100)"};
        for (const char* row : rows) db.run(std::string("INSERT INTO ") + row);
        db.translator.catalog().loadFrom(db.db);  // keys are read from the file
    }

    bool prefiltered(const std::string& oracle) {
        return rewrittenSql(oracle).find("IN (SELECT \"lookup_keys\"") != std::string::npos;
    }
};

struct Case {
    const char* what;
    const char* oracle;
    bool prefiltered;
};

using sqltest::kJanuary;
using sqltest::kNoDays;

TEST_F(PrefilterLookups, SameRowsAsThePlainTranslation) {
    const Case cases[] = {
        {"a flag of the parameter looked up for each lot of the period",
         "SELECT l.id, l.peso FROM p.l l, p.pl pl WHERE l.param = pl.id AND l.dt BETWEEN :de AND :ate"
         " AND pl.sobra = 1 ORDER BY l.id",
         true},
        {"grouped, a flag and a list of numbers, a second lookup by a text",
         "SELECT pl.grupo, SUM(l.peso), COUNT(*) FROM p.l l, p.pl pl, p.t t WHERE l.param = pl.id AND l.t = t.id"
         " AND l.dt >= :de AND pl.sobra IN (0, 1) AND pl.rendimento = 1 AND t.origem = 'M'"
         " GROUP BY pl.grupo ORDER BY 1",
         true},
        {"the key on the left, unqualified tests",
         "SELECT l.id FROM p.l l, p.pl pl WHERE pl.id = l.param AND l.dt < :ate AND rendimento = 1 ORDER BY 1",
         true},
        {"an optional parameter",
         "SELECT l.id, pl.sobra FROM p.l l, p.pl pl WHERE l.param = pl.id(+) AND pl.sobra(+) = 1"
         " AND l.dt BETWEEN :de AND :ate ORDER BY l.id",
         false},
        {"a test that converts the code to a number",
         "SELECT l.id FROM p.l l, p.pl pl WHERE l.param = pl.id AND l.dt BETWEEN :de AND :ate AND pl.codigo = 20"
         " AND pl.sobra = 1 ORDER BY 1",
         true},
        {"only a test that converts", "SELECT l.id FROM p.l l, p.pl pl WHERE l.param = pl.id"
                                      " AND l.dt BETWEEN :de AND :ate AND pl.codigo = 20 ORDER BY 1",
         false},
        {"no range on the lots", "SELECT l.id FROM p.l l, p.pl pl WHERE l.param = pl.id AND pl.sobra = 1 ORDER BY 1",
         false},
        {"joined by a column that is no key",
         "SELECT l.id FROM p.l l, p.pl pl WHERE l.param = pl.grupo AND l.dt >= :de AND pl.sobra = 1 ORDER BY 1",
         false},
        {"a key of another type", "SELECT l.id FROM p.l l, p.pl pl WHERE l.param_txt = pl.id AND l.dt >= :de"
                                  " AND pl.sobra = 1 ORDER BY 1",
         false},
        {"no flag, only a text test", "SELECT l.id FROM p.l l, p.t t WHERE l.t = t.id AND l.dt >= :de"
                                      " AND t.origem = 'M' ORDER BY 1",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.oracle);
        try {
            EXPECT_EQ(prefiltered(c.oracle), c.prefiltered);
            sqltest::expectSameResults(rewritten, plain, c.oracle, {&kJanuary, &kNoDays});
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace

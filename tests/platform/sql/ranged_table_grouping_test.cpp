// A table read by a range and summed alone, grouped on its joining columns
// before its lookups: every query gives the same rows, in the same order, as
// the plain translation, for both kinds of run a bind switches between and for
// an empty period, on data made to break it (lots without an order or a
// parameter, keys that match nothing, NULL weights, orders a bind keeps out,
// lines of another kind). Where the rule must stay away, the text keeps no
// partial block.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

using sqltest::Bind;
using sqltest::Binds;
using sqltest::OracleDb;

class RangedTableGrouping : public sqltest::RewrittenAndPlain {
protected:
    void fill(OracleDb& db) override {
        db.run("CREATE TABLE p.t (id NUMBER NOT NULL PRIMARY KEY, op CHAR(1), origem CHAR(1), linha NUMBER)");
        db.run("CREATE TABLE p.pl (id NUMBER NOT NULL PRIMARY KEY, sobra NUMBER)");
        db.run("CREATE TABLE p.lp (id NUMBER NOT NULL PRIMARY KEY, empresa NUMBER, tipo CHAR(1))");
        db.run("CREATE TABLE p.l (id NUMBER NOT NULL PRIMARY KEY, dt DATE, t NUMBER, param NUMBER, linha NUMBER,"
               " prod NUMBER, qtd NUMBER, peso NUMBER(9,3))");
        const char* rows[] = {
            // Order 4 is another origin's; order 5's line is of another kind.
            "p.t VALUES (1, 'P', 'M', 1)", "p.t VALUES (2, 'R', 'M', 1)", "p.t VALUES (3, 'C', 'M', 2)",
            "p.t VALUES (4, 'P', 'A', 1)", "p.t VALUES (5, 'P', 'M', 3)", "p.t VALUES (6, NULL, 'M', 1)",
            "p.pl VALUES (1, 0)", "p.pl VALUES (2, 1)", "p.pl VALUES (3, NULL)",
            "p.lp VALUES (1, 1, 'M')", "p.lp VALUES (2, 1, 'M')", "p.lp VALUES (3, 2, 'X')",
            // Lot 9 has no order, lot 10 an order that does not exist, lot 11 no
            // parameter; lot 14 is out of the period; lots 1, 2 and 12 share
            // every key.
            "p.l VALUES (1, DATE '2024-01-02', 1, 1, 1, 10, 2, 10.5)",
            "p.l VALUES (2, DATE '2024-01-03', 1, 1, 1, 10, 1, 20.25)",
            "p.l VALUES (3, DATE '2024-01-03', 1, 1, 1, 20, NULL, NULL)",
            "p.l VALUES (4, DATE '2024-01-04', 2, 1, 1, 10, 3, 1.125)",
            "p.l VALUES (5, DATE '2024-01-05', 3, 1, 2, 20, 1, 3)",
            "p.l VALUES (6, DATE '2024-01-05', 4, 1, 1, 10, 1, 4)",
            "p.l VALUES (7, DATE '2024-01-06', 5, 1, 3, 10, 1, 5)",
            "p.l VALUES (8, DATE '2024-01-07', 1, 2, 1, 10, 1, 6)",
            "p.l VALUES (9, DATE '2024-01-07', NULL, 1, 1, 10, 1, 7)",
            "p.l VALUES (10, DATE '2024-01-08', 99, 1, 1, 10, 1, 8)",
            "p.l VALUES (11, DATE '2024-01-08', 1, NULL, 1, 10, 1, 9)",
            "p.l VALUES (12, DATE '2024-01-09', 1, 1, 1, 10, 5, 0.001)",
            "p.l VALUES (13, DATE '2024-01-09', 6, 3, 1, NULL, 2, 2.5)",
            "p.l VALUES (14, DATE '2023-12-31', 1, 1, 1, 10, 1, 100)"};
        for (const char* row : rows) db.run(std::string("INSERT INTO ") + row);
        db.translator.catalog().loadFrom(db.db);  // keys and sizes are read from the file
    }
};

Binds withKind(const Binds& period, const char* kind) {
    Binds binds = period;
    binds["kind"] = Bind::str(kind);
    return binds;
}

// The product query's lot branch: the lots of the period summed by order kind
// and product, looked up in their order, parameter and line.
constexpr const char* kLots =
    " FROM p.l l, p.t t, p.pl pl, p.lp lp WHERE l.t = t.id AND l.param = pl.id AND l.linha = lp.id"
    " AND lp.id = t.linha AND t.origem = 'M' AND pl.sobra = 0 AND l.dt BETWEEN :de AND :ate"
    " AND lp.tipo = 'M' AND ((t.op IN ('R', 'C') AND :kind = 'R') OR (t.op = 'P' AND :kind = 'P'))";

TEST_F(RangedTableGrouping, SameRowsAsThePlainTranslation) {
    const std::string lots = kLots;
    const std::string cases[][3] = {
        {"the report's lot branch: sums, counts, a maximum of the line",
         "SELECT t.op, l.prod, MAX(lp.empresa), SUM(l.peso), SUM(l.qtd), COUNT(*), COUNT(l.peso), SUM(1), SUM(0)" +
             lots + " GROUP BY t.op, l.prod ORDER BY 1, 2",
         "1"},
        {"a minimum of the lots' own column, grouped by a lookup's column only",
         "SELECT pl.id, MIN(l.dt), MAX(l.peso), SUM(l.peso * 2)" + lots + " GROUP BY pl.id ORDER BY 1", "1"},
        {"a maximum that reads the lots and a lookup: not split",
         "SELECT t.op, MAX(l.peso + lp.empresa), SUM(l.peso)" + lots + " GROUP BY t.op ORDER BY 1", "0"},
        {"a DISTINCT count", "SELECT t.op, COUNT(DISTINCT l.prod), SUM(l.peso)" + lots + " GROUP BY t.op ORDER BY 1",
         "0"},
        {"the sums read a lookup too",
         "SELECT t.op, SUM(l.peso * lp.empresa)" + lots + " GROUP BY t.op ORDER BY 1", "0"},
        {"the lots not read by a range",
         "SELECT t.op, SUM(l.peso) FROM p.l l, p.t t, p.pl pl WHERE l.t = t.id AND l.param = pl.id"
         " AND pl.sobra = 0 AND t.origem = 'M' GROUP BY t.op ORDER BY 1",
         "0"},
        {"a range whose bound is a lookup's column",
         "SELECT t.op, SUM(l.peso) FROM p.l l, p.t t, p.pl pl WHERE l.t = t.id AND l.param = pl.id"
         " AND l.dt BETWEEN :de AND :ate + t.linha AND pl.sobra = 0 GROUP BY t.op ORDER BY 1",
         "0"},
        {"an optional parameter",
         "SELECT t.op, pl.sobra, SUM(l.peso), COUNT(*) FROM p.l l, p.t t, p.pl pl, p.lp lp WHERE l.t = t.id"
         " AND l.param = pl.id(+) AND l.linha = lp.id AND l.dt BETWEEN :de AND :ate AND lp.tipo = 'M'"
         " GROUP BY t.op, pl.sobra ORDER BY 1, 2",
         "1"},
        {"a table joined by the lots' own key (a group per lot): grouped with them",
         "SELECT t.op, SUM(l.peso), COUNT(*) FROM p.l l, p.l l2, p.t t, p.pl pl WHERE l.id = l2.id AND l2.t = t.id"
         " AND l.param = pl.id AND l.dt >= :de AND l.dt <= :ate GROUP BY t.op ORDER BY 1",
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0] + ": " + c[1]);
        try {
            EXPECT_EQ(rewrittenSql(c[1]).find("pre_grouped_") != std::string::npos, c[2] == "1");
            const Binds production = withKind(sqltest::kJanuary, "P"), reprocessing = withKind(sqltest::kJanuary, "R"),
                        none = withKind(sqltest::kNoDays, "P");
            sqltest::expectSameResults(rewritten, plain, c[1], {&production, &reprocessing, &none});
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The lookups whose tests keep rows out filter the lots before the grouping:
// the parameter by its flag, the order by the test the kind of run switches.
// The line's test against a text alone does not.
TEST_F(RangedTableGrouping, LookupsFilterTheLotsBeforeTheGrouping) {
    const std::string sql =
        rewrittenSql("SELECT t.op, l.prod, SUM(l.peso)" + std::string(kLots) + " GROUP BY t.op, l.prod ORDER BY 1, 2");
    EXPECT_NE(sql.find("FROM \"P.PL\" AS \"lookup_keys\""), std::string::npos) << sql;
    EXPECT_NE(sql.find("FROM \"P.T\" AS \"lookup_keys\""), std::string::npos) << sql;
    EXPECT_EQ(sql.find("FROM \"P.LP\" AS \"lookup_keys\""), std::string::npos) << sql;
}

// Worked out by hand for January: the plain translation could share a fault
// with the rewrite, the hand cannot. Production keeps orders 1 and 6 (NULL
// kind: out) of origin M with parameter 1 and a line of kind M: lots 1, 2,
// 3 and 12 (order 1, products 10 and 20); reprocessing orders 2 and 3, lots 4
// and 5.
TEST_F(RangedTableGrouping, FiguresOfTheLotBranch) {
    const std::string oracle =
        "SELECT t.op, l.prod, SUM(l.peso), SUM(l.qtd), COUNT(*)" + std::string(kLots) + " GROUP BY t.op, l.prod"
        " ORDER BY 1, 2";
    EXPECT_EQ(rewritten.rows(oracle, withKind(sqltest::kJanuary, "P")),
              (std::vector<std::string>{"P|10|30.751|8|3", "P|20|NULL|NULL|1"}));
    EXPECT_EQ(rewritten.rows(oracle, withKind(sqltest::kJanuary, "R")),
              (std::vector<std::string>{"C|20|3|1|1", "R|10|1.125|3|1"}));
}

}  // namespace

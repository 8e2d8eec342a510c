// Aggregation inside the branches of a UNION ALL (and, once grouped, before
// their joins): every query gives the same rows and headings with the
// rewrites as with the plain translation, on data made to break them (NULL
// keys and weights, duplicate lots, zero weights, lots of products that do
// not exist, one product on orders of two operations, an empty period). The
// queries that must not be rewritten are checked to stay plain.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

using sqltest::Bind;
using sqltest::Binds;
using sqltest::OracleDb;

class UnionAggregation : public sqltest::RewrittenAndPlain {
protected:
    void fill(OracleDb& db) override {
        // Lots (l) of a product (pr) made on an order (o) of an operation,
        // of a lot kind (k) that is a leftover or not; condemnations (c).
        db.run("CREATE TABLE p.l (id NUMBER, prod NUMBER, ord NUMBER, kind NUMBER, dt DATE,"
               " qty NUMBER(12,3), peso NUMBER(12,3))");
        db.run("CREATE TABLE p.c (prod NUMBER, ord NUMBER, dt DATE, qty NUMBER(12,3), peso NUMBER(12,3))");
        db.run("CREATE TABLE p.pr (id NUMBER, grp NUMBER, rend NUMBER(5,2), rend_r NUMBER(5,2))");
        db.run("CREATE TABLE p.o (id NUMBER, op CHAR(1))");
        db.run("CREATE TABLE p.g (id NUMBER, nome VARCHAR2(20))");
        db.run("CREATE TABLE p.k (id NUMBER, sobra NUMBER(1))");
        const char* lots[] = {
            // product 1 on a 'P' order and on 'R' and 'C' orders (one reprocessing yield)
            "1, 1, 10, 1, DATE '2024-01-01', 2, 10.125", "2, 1, 20, 1, DATE '2024-01-02', 3, 0.001",
            "3, 1, 30, 1, DATE '2024-01-02', 1, 7", "4, 1, 30, 2, DATE '2024-01-03', 1, 1.5",
            // a duplicate lot, a NULL weight, a zero weight, NULL pieces
            "5, 2, 10, 1, DATE '2024-01-03', 4, 4.4", "5, 2, 10, 1, DATE '2024-01-03', 4, 4.4",
            "6, 2, 10, 1, DATE '2024-01-04', 1, NULL", "7, 2, 10, 2, DATE '2024-01-04', NULL, 0",
            // a product without a group, a product that does not exist, a NULL product, an order that does not exist
            "8, 3, 20, 2, DATE '2024-01-05', 5, 5.5", "9, 99, 10, 1, DATE '2024-01-05', 1, 1",
            "10, NULL, 10, 1, DATE '2024-01-05', 1, 1", "11, 1, 77, 1, DATE '2024-01-05', 1, 1",
            // outside January
            "12, 1, 10, 1, DATE '2024-02-01', 100, 100"};
        for (const char* row : lots) db.run(std::string("INSERT INTO p.l VALUES (") + row + ")");
        for (const char* row : {"1, 10, DATE '2024-01-02', 1, 0.5", "1, 20, DATE '2024-01-02', 1, NULL",
                                "4, 10, DATE '2024-01-03', 2, 2", "NULL, 10, DATE '2024-01-03', 1, 1"})
            db.run(std::string("INSERT INTO p.c VALUES (") + row + ")");
        for (const char* row : {"1, 100, 50.5, 40", "2, 100, 20, NULL", "3, NULL, NULL, 10", "4, 200, 0, 0"})
            db.run(std::string("INSERT INTO p.pr VALUES (") + row + ")");
        for (const char* row : {"10, 'P'", "20, 'R'", "30, 'C'"})
            db.run(std::string("INSERT INTO p.o VALUES (") + row + ")");
        for (const char* row : {"1, 0", "2, 1"}) db.run(std::string("INSERT INTO p.k VALUES (") + row + ")");
        for (const char* row : {"100, 'MIUDOS'", "200, 'PADRAO'"})
            db.run(std::string("INSERT INTO p.g VALUES (") + row + ")");
    }

    bool isRewritten(const std::string& oracle, const char* mark) {
        return rewrittenSql(oracle).find(mark) != std::string::npos;
    }
};

// Branches of the movements: production and leftovers of the period (lots,
// the order's operation choosing the product's yield, the product's group
// named), condemnations, and a placeholder row per group.
const std::string kMovements =
    "SELECT nvl(g.nome, 'SEM GRUPO') tipo, :emp emp, pr.grp, pr.id prod,"
    "       CASE WHEN o.op IN ('R', 'C') THEN nvl(pr.rend_r, 0) ELSE nvl(pr.rend, 0) END rend,"
    "       1 caixas, l.qty pecas, l.peso, 1 producao, 0 sobra, 0 condenacao"
    "  FROM p.l l, p.pr pr, p.g g, p.o o, p.k k WHERE l.prod+0 = pr.id AND pr.grp = g.id(+)"
    "   AND l.ord = o.id AND l.kind = k.id AND k.sobra = 0 AND l.dt BETWEEN :de AND :ate"
    " UNION ALL "
    "SELECT nvl(g.nome, 'SEM GRUPO'), :emp, pr.grp, pr.id,"
    "       CASE WHEN o.op IN ('R', 'C') THEN nvl(pr.rend_r, 0) ELSE nvl(pr.rend, 0) END,"
    "       1, l.qty, l.peso, 0, 1, 0"
    "  FROM p.l l, p.pr pr, p.g g, p.o o, p.k k WHERE l.prod+0 = pr.id AND pr.grp = g.id(+)"
    "   AND l.ord = o.id AND l.kind = k.id AND k.sobra = 1 AND l.dt BETWEEN :de AND :ate"
    " UNION ALL "
    "SELECT nvl(g.nome, 'SEM GRUPO'), :emp, pr.grp, pr.id, nvl(pr.rend, 0), 1, c.qty, c.peso, 0, 0, 1"
    "  FROM p.c c, p.pr pr, p.g g WHERE c.prod = pr.id AND pr.grp = g.id(+) AND c.dt BETWEEN :de AND :ate"
    " UNION ALL "
    "SELECT 'PADRAO', :emp, pr.grp, NULL, 0, 0, 0, 0, 1, 0, 0 FROM p.pr pr WHERE pr.grp = 200";

const Binds kJanuary = {{"de", Bind::date(sqltest::day(2024, 1, 1))},
                        {"ate", Bind::date(sqltest::day(2024, 1, 31))},
                        {"emp", Bind::num(1)}};
const Binds kNoDays = {{"de", Bind::date(sqltest::day(2023, 1, 1))},
                       {"ate", Bind::date(sqltest::day(2023, 1, 31))},
                       {"emp", Bind::num(0)}};

// The block over the movements, as the outer query reads it.
std::string overMovements(const std::string& select, const std::string& rest = "GROUP BY y.tipo, y.grp, y.prod, y.rend") {
    return "SELECT * FROM (SELECT " + select + " FROM (" + kMovements + ") y " + rest + ") ORDER BY 1, 2, 3, 4";
}

struct Case {
    const char* what;
    std::string oracle;
    bool rewrites;
};

TEST_F(UnionAggregation, SameRowsAsThePlainTranslation) {
    const std::string keys = "y.tipo, y.grp, y.prod, y.rend, ";
    const Case cases[] = {
        {"net and per-flag sums, counts, minimum and maximum",
         overMovements(keys +
                       "max(y.emp) emp,"
                       " SUM(CASE WHEN ((producao = 1) OR (sobra = 1)) THEN y.caixas WHEN (condenacao = 1) THEN -y.caixas"
                       " ELSE 0 END) caixas,"
                       " SUM(CASE WHEN ((producao = 1) OR (sobra = 1)) THEN y.peso ELSE 0 END) peso,"
                       " SUM(decode(producao, 1, y.pecas, 0)) pecas_produzidas, SUM(decode(sobra, 1, y.peso, 0)),"
                       " SUM(decode(condenacao, 1, y.peso, 0)) peso_condenacao, COUNT(*) n, COUNT(y.peso),"
                       " MIN(y.peso), MAX(y.pecas), SUM(y.peso)"),
         true},
        {"keys in another order, one of them not selected",
         overMovements("y.rend, y.prod, y.tipo, y.grp, SUM(y.peso) peso, COUNT(1)",
                       "GROUP BY y.prod, y.rend, y.tipo, y.grp, y.emp"),
         true},
        {"a view without an alias",
         "SELECT * FROM (SELECT tipo, grp, prod, SUM(peso) peso, COUNT(*) n FROM (" + kMovements +
             ") GROUP BY tipo, grp, prod) ORDER BY 1, 2, 3",
         true},
        {"AVG", overMovements(keys + "AVG(y.peso)"), false},
        {"a DISTINCT count", overMovements(keys + "COUNT(DISTINCT y.peso)"), false},
        {"an expression of aggregates", overMovements(keys + "SUM(y.peso) + SUM(y.pecas)"), false},
        {"a condition on the view",
         overMovements(keys + "SUM(y.peso)", "WHERE y.peso > 0 GROUP BY y.tipo, y.grp, y.prod, y.rend"), false},
        {"grouped by an expression of the view",
         overMovements("nvl(y.prod, 0), y.tipo, y.grp, y.rend, SUM(y.peso)",
                       "GROUP BY nvl(y.prod, 0), y.tipo, y.grp, y.rend"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.oracle);
        try {
            EXPECT_EQ(isRewritten(c.oracle, "PARTIAL_"), c.rewrites);
            sqltest::expectSameResults(rewritten, plain, c.oracle, {&kJanuary, &kNoDays});
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Branches that cannot be grouped on their own leave the whole block plain.
TEST_F(UnionAggregation, BranchesThatStayPlain) {
    const char* lots = "SELECT l.prod, l.peso FROM p.l l WHERE l.dt BETWEEN :de AND :ate";
    const struct {
        const char* what;
        std::string branch;
    } cases[] = {
        {"a branch grouped already", "SELECT c.prod, SUM(c.peso) FROM p.c c GROUP BY c.prod"},
        {"a key counted by a window", "SELECT row_number() over(ORDER BY c.prod), c.peso FROM p.c c"},
        {"a key read in a subquery", "SELECT (SELECT max(id) FROM p.pr), c.peso FROM p.c c"},
        {"every key a constant", "SELECT 4, c.peso FROM p.c c"},
        {"a branch with DISTINCT", "SELECT DISTINCT c.prod, c.peso FROM p.c c"},
    };
    for (const auto& c : cases) {
        const std::string oracle = "SELECT * FROM (SELECT y.prod, SUM(y.peso) peso, COUNT(*) n FROM (" +
                                   std::string(lots) + " UNION ALL " + c.branch +
                                   ") y GROUP BY y.prod) ORDER BY 1";
        SCOPED_TRACE(std::string(c.what) + ": " + oracle);
        try {
            EXPECT_FALSE(isRewritten(oracle, "PARTIAL_"));
            EXPECT_EQ(rewritten.rows(oracle, kJanuary), plain.rows(oracle, kJanuary));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The lot branches, once grouped, group their lots on the product and the
// order's operation before joining the products: the figures of product 1
// worked out by hand for January (the plain translation could share a fault
// with the rewrites, the hand cannot).
TEST_F(UnionAggregation, FiguresOfOneProductOnOrdersOfThreeOperations) {
    const std::string oracle =
        overMovements("y.tipo, y.grp, y.prod, y.rend, SUM(decode(producao, 1, y.peso, 0)) produzido,"
                      " SUM(decode(sobra, 1, y.peso, 0)) sobra, SUM(decode(condenacao, 1, y.peso, 0)) condenado,"
                      " COUNT(*) movimentos");
    ASSERT_TRUE(isRewritten(oracle, "PARTIAL_"));
    ASSERT_TRUE(isRewritten(oracle, "pre_grouped_"));
    // Product 1 on 'P' order 10 (yield 50.5): lot 1 produced, two
    // condemnations, one without weight (lot 11's order does not exist); on
    // 'R' order 20 and 'C' order 30 (yield 40): lots 2 and 3 produced, lot 4
    // a leftover. Product 2: lot 5 twice, lot 6 without weight, a leftover of
    // weight 0. Product 4 only condemned; its group's placeholder row last.
    EXPECT_EQ(rewritten.run(oracle, kJanuary).project({"PROD", "REND", "PRODUZIDO", "SOBRA", "CONDENADO",
                                                      "MOVIMENTOS"}),
              (std::vector<std::string>{"1|40|7.001|1.5|0|3", "1|50.5|10.125|0|0.5|3", "2|20|8.8|0|0|4",
                                        "4|0|0|0|2|1", "NULL|0|0|0|0|1", "3|10|0|5.5|0|1"}));
}

}  // namespace

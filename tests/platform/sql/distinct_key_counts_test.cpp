// COUNT(DISTINCT k) over a key: every query gives the same rows and headings
// with the rewrite as with the plain translation, on data made to break it
// (NULL keys, links to nothing, a key of two columns joined on one, a link
// that repeats rows, a unique index the engine compares in another
// collation or only over some rows). The counts that must keep DISTINCT are
// checked to keep it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "oracle_fixture.h"

namespace {

using sqltest::Binds;
using sqltest::OracleDb;

class DistinctKeyCounts : public sqltest::RewrittenAndPlain {
protected:
    void fill(OracleDb& db) override {
        // Weighings (w) of a slaughter lot (l) of a purchase order (o), of a
        // species (sp) whose raw material (prod) feeds groups (g) through
        // links (k); a price per lot and species (pr); a table with no key.
        db.run("CREATE TABLE p.l (id NUMBER NOT NULL, ordem NUMBER, dt DATE, CONSTRAINT l_pk PRIMARY KEY (id))");
        db.run("CREATE TABLE p.o (id NUMBER NOT NULL PRIMARY KEY, linha NUMBER)");
        db.run("CREATE TABLE p.sp (id NUMBER NOT NULL PRIMARY KEY, descr VARCHAR2(20), prod NUMBER)");
        db.run("CREATE TABLE p.w (id NUMBER NOT NULL PRIMARY KEY, l NUMBER, sp NUMBER, peso NUMBER(10,1),"
               " code VARCHAR2(10))");
        db.run("CREATE UNIQUE INDEX p.w_code ON p.w (code)");
        db.run("CREATE TABLE p.pr (l NUMBER NOT NULL, sp NUMBER NOT NULL, preco NUMBER, PRIMARY KEY (l, sp))");
        db.run("CREATE TABLE p.k (prod NUMBER NOT NULL, grp NUMBER NOT NULL, PRIMARY KEY (prod, grp))");
        db.run("CREATE TABLE p.g (id NUMBER NOT NULL PRIMARY KEY, tipo CHAR(1))");
        db.run("CREATE TABLE p.nokey (id NUMBER, descr VARCHAR2(20))");
        const char* rows[] = {
            "p.l VALUES (1, 10, DATE '2024-01-01')", "p.l VALUES (2, 10, DATE '2024-01-02')",
            "p.l VALUES (3, 20, DATE '2024-01-03')", "p.l VALUES (4, 99, DATE '2024-01-04')",
            "p.l VALUES (5, 20, DATE '2024-02-01')", "p.o VALUES (10, 1)", "p.o VALUES (20, 2)",
            "p.sp VALUES (1, 'BOI', 100)", "p.sp VALUES (2, 'VACA', 100)", "p.sp VALUES (3, 'TOURO', 300)",
            // Weighing 6 has no lot, 7 a lot that does not exist, 8 no species, 9 a species that does not exist.
            "p.w VALUES (1, 1, 1, 100.5, 'A1')", "p.w VALUES (2, 1, 2, 90.2, NULL)",
            "p.w VALUES (3, 1, 1, 110, NULL)", "p.w VALUES (4, 2, 3, 150.1, 'A4')",
            "p.w VALUES (5, 3, 1, 99.9, 'a1')", "p.w VALUES (6, NULL, 1, 1, NULL)",
            "p.w VALUES (7, 77, 2, 2, 'A7')", "p.w VALUES (8, 3, NULL, 3, NULL)",
            "p.w VALUES (9, 4, 9, 4, 'A9')", "p.w VALUES (10, 5, 2, 5, 'A10')",
            "p.pr VALUES (1, 1, 7)", "p.pr VALUES (1, 2, 8)", "p.pr VALUES (3, 1, 9)",
            // Raw material 100 feeds groups 1 and 2, 300 a group that does not exist.
            "p.k VALUES (100, 1)", "p.k VALUES (100, 2)", "p.k VALUES (300, 9)",
            "p.g VALUES (1, 'P')", "p.g VALUES (2, 'S')",
            "p.nokey VALUES (1, 'X')", "p.nokey VALUES (1, 'Y')", "p.nokey VALUES (2, 'Z')"};
        for (const char* row : rows) db.run(std::string("INSERT INTO ") + row);
        // Unique indexes the engine does not compare as the query would, made
        // outside the translator: over the text in another collation than the
        // column's, and over some rows only.
        const char* raw =
            "CREATE TABLE \"P.NOCASE\" (\"CODE\" VARCHAR2(10) COLLATE NOCASE, \"W\" NUMBER);"
            "CREATE UNIQUE INDEX \"P.NOCASE_CODE\" ON \"P.NOCASE\" (\"CODE\" COLLATE BINARY);"
            "INSERT INTO \"P.NOCASE\" VALUES ('a', 1), ('A', 1), ('b', 2);"
            "CREATE TABLE \"P.PARTIAL\" (\"ID\" NUMBER NOT NULL, \"FLAG\" NUMBER);"
            "CREATE UNIQUE INDEX \"P.PARTIAL_ID\" ON \"P.PARTIAL\" (\"ID\") WHERE \"FLAG\" = 1;"
            "INSERT INTO \"P.PARTIAL\" VALUES (1, 1), (1, 0), (2, 0), (2, 0);";
        ASSERT_EQ(sqlite3_exec(db.db, raw, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db.db);
        // Keys are read from the file.
        db.translator.catalog().loadFrom(db.db);
    }

    bool countsPlainly(const std::string& oracle) {
        return rewrittenSql(oracle).find("count(DISTINCT") == std::string::npos;
    }
};

struct Case {
    const char* what;
    const char* oracle;
    bool plainCount;
};

using sqltest::kJanuary;
using sqltest::kNoDays;

TEST_F(DistinctKeyCounts, SameRowsAsThePlainTranslation) {
    const Case cases[] = {
        {"one table", "SELECT COUNT(DISTINCT w.id), COUNT(*) FROM p.w w", true},
        {"lot, order and species joined on their keys",
         "SELECT sp.descr, o.linha, COUNT(DISTINCT w.id), SUM(w.peso) FROM p.w w, p.l l, p.o o, p.sp sp"
         " WHERE w.l = l.id AND l.ordem = o.id AND sp.id = w.sp AND l.dt BETWEEN :de AND :ate"
         " GROUP BY sp.descr, o.linha ORDER BY 1, 2",
         true},
        {"an optional species, unqualified names, HAVING and ORDER BY on the count",
         "SELECT descr, COUNT(DISTINCT w.id) n FROM p.w w, p.sp sp WHERE w.sp = sp.id(+)"
         " GROUP BY descr HAVING COUNT(DISTINCT w.id) > 0 ORDER BY COUNT(DISTINCT w.id), 1",
         true},
        {"a unique key that holds NULLs", "SELECT l.id, COUNT(DISTINCT w.code) FROM p.w w, p.l l WHERE w.l = l.id"
                                          " GROUP BY l.id ORDER BY 1",
         true},
        {"a key of two columns tied by both",
         "SELECT pr.preco, COUNT(DISTINCT w.id) FROM p.w w, p.pr pr WHERE pr.l = w.l AND pr.sp = w.sp"
         " GROUP BY pr.preco ORDER BY 1",
         true},
        {"inside a window over the groups",
         "SELECT w.sp, SUM(COUNT(DISTINCT w.id)) OVER () total FROM p.w w, p.l l WHERE w.l = l.id"
         " GROUP BY w.sp ORDER BY 1",
         true},
        {"a key of two columns tied by one: the weighings repeat",
         "SELECT COUNT(DISTINCT w.id), COUNT(*) FROM p.w w, p.pr pr WHERE pr.l = w.l",
         false},
        {"a source tied on a column that is no key",
         "SELECT COUNT(DISTINCT w.id), COUNT(*) FROM p.w w, p.nokey n WHERE n.id = w.sp", false},
        {"links that feed several groups",
         "SELECT COUNT(DISTINCT w.id), COUNT(*) FROM p.w w, p.sp sp, p.k k WHERE w.sp = sp.id AND sp.prod = k.prod(+)",
         false},
        {"the other side of the tie optional",
         "SELECT COUNT(DISTINCT w.id) FROM p.l l, p.w w WHERE l.id = w.l(+)", false},
        {"a tie inside an OR",
         "SELECT COUNT(DISTINCT w.id) FROM p.w w, p.l l WHERE (w.l = l.id OR w.l IS NULL)", false},
        {"tied through an expression", "SELECT COUNT(DISTINCT w.id) FROM p.w w, p.sp sp WHERE w.sp + 0 = sp.id",
         false},
        {"an inline view among the sources",
         "SELECT COUNT(DISTINCT w.id) FROM p.w w, (SELECT id FROM p.l) l WHERE w.l = l.id", false},
        {"a key the engine compares in another collation than the column's",
         "SELECT COUNT(DISTINCT n.code), COUNT(*) FROM p.nocase n", false},
        {"a unique index over some rows only", "SELECT COUNT(DISTINCT x.id), COUNT(*) FROM p.partial x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.oracle);
        try {
            EXPECT_EQ(countsPlainly(c.oracle), c.plainCount);
            sqltest::expectSameResults(rewritten, plain, c.oracle, {&kJanuary, &kNoDays});
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The raw material's input: aggregation before the join to the links leaves
// a partial block of weighings, species and lots, which counts plainly.
TEST_F(DistinctKeyCounts, PartialBlockOfTheRawMaterialInput) {
    const char* oracle =
        "SELECT sp.prod, g.id, COUNT(DISTINCT w.id) quantidade, SUM(w.peso) peso FROM p.w w, p.sp sp, p.l l,"
        " p.k k, p.g g WHERE w.sp = sp.id AND w.l = l.id AND sp.prod = k.prod(+) AND k.grp = g.id(+)"
        " AND l.dt BETWEEN :de AND :ate GROUP BY sp.prod, g.id ORDER BY 1, 2";
    const std::string sql = rewrittenSql(oracle);
    EXPECT_NE(sql.find("pre_grouped_"), std::string::npos);
    EXPECT_TRUE(countsPlainly(oracle));
    // 100: weighings 1, 2, 3 and 5 (lots 1 and 3) in groups 1 and 2. 300:
    // weighing 4, its group missing.
    EXPECT_EQ(rewritten.rows(oracle, kJanuary),
              (std::vector<std::string>{"100|1|4|400.6", "100|2|4|400.6", "300|NULL|1|150.1"}));
    sqltest::expectSameResults(rewritten, plain, oracle, {&kJanuary, &kNoDays});
}

// A dropped index leaves no key behind: the count keeps DISTINCT until the
// catalog is read again, and rows that share the former key count once.
TEST_F(DistinctKeyCounts, DroppedIndexIsNoKey) {
    const char* oracle = "SELECT COUNT(DISTINCT w.code), COUNT(w.code) FROM p.w w";
    ASSERT_TRUE(countsPlainly(oracle));
    rewritten.run("DROP INDEX p.w_code");
    rewritten.run("INSERT INTO p.w VALUES (11, 1, 1, 1, 'A1')");
    EXPECT_FALSE(countsPlainly(oracle));
    EXPECT_EQ(rewritten.rows(oracle), (std::vector<std::string>{"6|7"}));
}

}  // namespace

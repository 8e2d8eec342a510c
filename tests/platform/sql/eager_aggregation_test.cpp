// Aggregation before a join: every query gives the same rows and headings
// with the rewrite as with the plain translation, on data made to break it
// (NULL keys and values, duplicate links, links to nothing, raw material that
// feeds no group, an empty period). The queries that must not be rewritten
// are checked to stay plain.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

using sqltest::Binds;
using sqltest::OracleDb;

class EagerAggregation : public sqltest::RewrittenAndPlain {
protected:
    void fill(OracleDb& db) override {
        // Weighings (w) of a species (sp), species with their raw material
        // (prod), links from raw material to groups (m) and the groups (g).
        db.run("CREATE TABLE p.w (id NUMBER, sp NUMBER, dt DATE, w1 NUMBER(10,1), w2 NUMBER(10,1))");
        db.run("CREATE TABLE p.sp (id NUMBER, prod NUMBER, sexo CHAR(1))");
        db.run("CREATE TABLE p.m (prod NUMBER, grp NUMBER)");
        db.run("CREATE TABLE p.g (id NUMBER, tipo CHAR(1), codigo NUMBER(6,2))");
        const char* weighings[] = {
            "1, 1, DATE '2024-01-01', 100.1, 0.2",  "2, 1, DATE '2024-01-02', 99.9, NULL",
            "3, 2, DATE '2024-01-02', 0.1, 0.2",    "4, 3, DATE '2024-01-03', 50, 50",
            "5, NULL, DATE '2024-01-03', 10, 10",   "6, 4, DATE '2024-01-04', NULL, NULL",
            "7, 5, DATE '2024-01-04', 7.7, 7.7",    "8, 1, DATE '2024-02-01', 1, 1",
            "8, 1, DATE '2024-01-05', 1.1, 2.2",    "9, 2, DATE '2024-01-05', 0.3, 0.3"};
        for (const char* row : weighings) db.run(std::string("INSERT INTO p.w VALUES (") + row + ")");
        // Species 4 has no raw material; 3 and 5 share one; 2's feeds nothing.
        for (const char* row : {"1, 10, 'M'", "2, 20, 'F'", "3, 30, 'M'", "4, NULL, 'F'", "5, 30, NULL"})
            db.run(std::string("INSERT INTO p.sp VALUES (") + row + ")");
        // 10 feeds group 100 twice (a duplicate link) and 200; 30 feeds a group
        // that does not exist and 300; a NULL raw material feeds 100.
        for (const char* row : {"10, 100", "10, 100", "10, 200", "30, 999", "30, 300", "NULL, 100"})
            db.run(std::string("INSERT INTO p.m VALUES (") + row + ")");
        for (const char* row : {"100, 'P', 1.1", "200, 'S', 1.2", "300, 'P', 2.1", "400, 'S', 3"})
            db.run(std::string("INSERT INTO p.g VALUES (") + row + ")");
    }

    bool isRewritten(const std::string& oracle) {
        return rewrittenSql(oracle).find("pre_grouped_") != std::string::npos;
    }
};

struct Case {
    const char* what;
    const char* oracle;
    bool rewrites;
};

using sqltest::kJanuary;
using sqltest::kNoDays;

TEST_F(EagerAggregation, SameRowsAsThePlainTranslation) {
    const Case cases[] = {
        {"raw material to groups, outer joined, with windows over the groups",
         "SELECT s.prod, DECODE(g.tipo,'P','PRODUTO','SUB-PRODUTO') tipo_grupo, g.id, g.codigo,"
         " COUNT(DISTINCT w.id) quantidade, SUM(w.w1 + w.w2) peso, COUNT(1), count(*) n, MIN(w.w1), MAX(w.w2),"
         " SUM(DISTINCT w.w2) sd, SUM(decode(s.sexo,'M',1,0)) machos,"
         " row_number() over(PARTITION BY s.prod ORDER BY s.prod) rep_mp,"
         " row_number() over(PARTITION BY s.prod, trunc(codigo) ORDER BY s.prod, trunc(codigo)) rep_pai"
         " FROM p.w w, p.sp s, p.m m, p.g g"
         " WHERE w.sp = s.id AND s.prod = m.prod(+) AND m.grp = g.id(+) AND w.dt BETWEEN :de AND :ate"
         " GROUP BY s.prod, g.tipo, g.id, g.codigo ORDER BY 1, 3, 4",
         true},
        {"inner join to the groups, FROM in another order",
         "SELECT g.id, s.prod, COUNT(DISTINCT w.id), SUM(w.w1) FROM p.g g, p.m m, p.sp s, p.w w"
         " WHERE m.grp = g.id AND w.sp = s.id AND s.prod = m.prod AND w.dt BETWEEN :de AND :ate"
         " GROUP BY g.id, s.prod ORDER BY 1, 2",
         true},
        {"the key in a condition with a subquery on the other side",
         "SELECT s.prod, COUNT(w.id), COUNT(*) FROM p.w w, p.sp s, p.m m WHERE w.sp = s.id AND s.prod = m.prod(+)"
         " AND (m.grp IN (SELECT id FROM p.g WHERE tipo = 'P') OR m.grp IS NULL) AND w.dt BETWEEN :de AND :ate"
         " GROUP BY s.prod ORDER BY 1",
         true},
        {"a key read in a correlated subquery of the select list",
         "SELECT s.prod, (SELECT COUNT(*) FROM p.m x WHERE x.prod = s.prod) links, SUM(w.w2)"
         " FROM p.w w, p.sp s, p.m m WHERE w.sp = s.id AND s.prod = m.prod(+) AND w.dt BETWEEN :de AND :ate"
         " GROUP BY s.prod ORDER BY 1",
         true},
        {"the summed side tied to a group key by \"x + 0 = k\", a column of it only inside an expression",
         "SELECT m.prod, m.grp, g.tipo, nvl(s.sexo, 'M') sexo, SUM(w.w1 + w.w2), COUNT(*), COUNT(w.w2), MIN(w.w1),"
         " MAX(w.w2) FROM p.w w, p.sp s, p.m m, p.g g WHERE w.sp = s.id AND s.prod+0 = m.prod AND m.grp = g.id(+)"
         " AND w.dt BETWEEN :de AND :ate GROUP BY m.prod, m.grp, g.tipo, nvl(s.sexo, 'M') ORDER BY 1, 2, 4",
         true},
        {"tied to the key of the one other source: grouping first saves too little",
         "SELECT m.prod, m.grp, SUM(w.w1) FROM p.w w, p.sp s, p.m m WHERE w.sp = s.id AND s.prod+0 = m.prod"
         " GROUP BY m.prod, m.grp ORDER BY 1, 2",
         false},
        {"tied to a group key by \"x = k\", the descriptive side outer joined onward",
         "SELECT g.id, g.tipo, m.grp, SUM(w.w1), COUNT(1) FROM p.w w, p.sp s, p.g g, p.m m"
         " WHERE w.sp = s.id AND s.prod = g.id AND g.id = m.grp(+) AND w.dt BETWEEN :de AND :ate"
         " GROUP BY g.id, g.tipo, m.grp ORDER BY 1, 3",
         true},
        {"a DISTINCT count where two pre-groups would share a final group",
         "SELECT m.prod, nvl(s.sexo, 'M') sexo, COUNT(DISTINCT w.sp) FROM p.w w, p.sp s, p.m m"
         " WHERE w.sp = s.id AND s.prod+0 = m.prod GROUP BY m.prod, nvl(s.sexo, 'M') ORDER BY 1, 2",
         false},
        {"tied to the key of an optional side",
         "SELECT m.prod, SUM(w.w1) FROM p.w w, p.sp s, p.m m WHERE w.sp = s.id AND s.prod = m.prod(+)"
         " GROUP BY m.prod ORDER BY 1",
         false},
        {"the raw material not grouped: nothing to split",
         "SELECT g.id, SUM(w.w1) FROM p.w w, p.sp s, p.m m, p.g g"
         " WHERE w.sp = s.id AND s.prod = m.prod(+) AND m.grp = g.id(+) GROUP BY g.id ORDER BY 1",
         false},
        {"the summed side optional",
         "SELECT m.grp, s.prod, SUM(w.w1) FROM p.m m, p.sp s, p.w w WHERE s.prod(+) = m.prod AND w.sp(+) = s.id"
         " GROUP BY m.grp, s.prod ORDER BY 1, 2",
         false},
        {"HAVING", "SELECT s.prod, SUM(w.w1) FROM p.w w, p.sp s, p.m m WHERE w.sp = s.id AND s.prod = m.prod"
                   " GROUP BY s.prod HAVING SUM(w.w1) > 1 ORDER BY 1",
         false},
        {"grouped by an expression of the key",
         "SELECT trunc(s.prod / 20), SUM(w.w1) FROM p.w w, p.sp s, p.m m WHERE w.sp = s.id AND s.prod = m.prod"
         " GROUP BY trunc(s.prod / 20) ORDER BY 1",
         false},
        {"ORDER BY a select-list name that is also a column of the summed side",
         "SELECT s.prod x, SUM(w.w1) prod FROM p.w w, p.sp s, p.m m WHERE w.sp = s.id AND s.prod = m.prod(+)"
         " GROUP BY s.prod ORDER BY prod",
         false},
        {"AVG", "SELECT s.prod, AVG(w.w1) FROM p.w w, p.sp s, p.m m WHERE w.sp = s.id AND s.prod = m.prod"
                " GROUP BY s.prod ORDER BY 1",
         false},
        {"a count of the optional side",
         "SELECT s.prod, COUNT(m.grp) FROM p.sp s, p.m m WHERE s.prod = m.prod(+) GROUP BY s.prod ORDER BY 1",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.oracle);
        try {
            EXPECT_EQ(isRewritten(c.oracle), c.rewrites);
            sqltest::expectSameResults(rewritten, plain, c.oracle, {&kJanuary, &kNoDays});
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The figures of the first case, worked out by hand for January: the plain
// translation could share a fault with the rewrite, the hand cannot.
TEST_F(EagerAggregation, FiguresOfTheRawMaterialInput) {
    const char* oracle =
        "SELECT s.prod, g.id, COUNT(DISTINCT w.id), SUM(w.w1 + w.w2), COUNT(*) FROM p.w w, p.sp s, p.m m, p.g g"
        " WHERE w.sp = s.id AND s.prod = m.prod(+) AND m.grp = g.id(+) AND w.dt BETWEEN :de AND :ate"
        " GROUP BY s.prod, g.id ORDER BY 1, 2";
    ASSERT_TRUE(isRewritten(oracle));
    // 10: weighings 1, 2 (NULL w2: left out of the sum) and the January 8;
    //     twice in group 100 by the duplicate link.
    // 20: weighings 3 and 9 feed no group. 30: weighings 4 and 7, one group
    //     missing (NULL) and 300. NULL raw material: weighing 6, no link.
    EXPECT_EQ(rewritten.rows(oracle, kJanuary),
              (std::vector<std::string>{"10|100|3|207.2|6", "10|200|3|103.6|3", "20|NULL|2|0.9|2",
                                        "30|300|2|115.4|2", "30|NULL|2|115.4|2", "NULL|NULL|1|NULL|1"}));
}

}  // namespace

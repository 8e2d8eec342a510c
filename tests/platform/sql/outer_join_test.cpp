// "(+)" outer joins: every pattern of the report's texts, on a small fixture
// whose expected rows follow Oracle's rules.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

using sqltest::OracleDb;

class OuterJoin : public ::testing::Test {
protected:
    void SetUp() override {
        db.run("CREATE TABLE s.a (id NUMBER PRIMARY KEY, b_id NUMBER, name VARCHAR2(20))");
        db.run("CREATE TABLE s.b (id NUMBER PRIMARY KEY, c_id NUMBER, kind CHAR(1), name VARCHAR2(20))");
        db.run("CREATE TABLE s.c (id NUMBER PRIMARY KEY, name VARCHAR2(20))");
        for (const char* row : {"1, 10, 'a1'", "2, 20, 'a2'", "3, NULL, 'a3'", "4, 30, 'a4'"})
            db.run(std::string("INSERT INTO s.a VALUES (") + row + ")");
        for (const char* row : {"10, 100, 'X', 'b10'", "20, 200, 'Y', 'b20'", "30, NULL, 'X', 'b30'"})
            db.run(std::string("INSERT INTO s.b VALUES (") + row + ")");
        db.run("INSERT INTO s.c VALUES (100, 'c100')");
    }
    OracleDb db;
};

struct Case {
    const char* what;
    const char* oracle;
    std::vector<std::string> expected;
};

TEST_F(OuterJoin, PatternsGiveOraclesRows) {
    const std::vector<std::string> aToB = {"1|b10", "2|b20", "3|NULL", "4|b30"};
    const std::vector<std::string> chain = {"1|b10|c100", "2|b20|NULL", "3|NULL|NULL", "4|b30|NULL"};
    const Case cases[] = {
        {"simple", "select a.id, b.name from s.a a, s.b b where a.b_id = b.id(+) order by a.id", aToB},
        {"mark on the left, FROM permuted",
         "select a.id, b.name from s.b b, s.a a where b.id(+) = a.b_id order by a.id", aToB},
        {"blank before the mark", "select a.id, b.name from s.a a, s.b b where a.b_id = b.id (+) order by 1", aToB},
        {"chain", "select a.id, b.name, c.name from s.a a, s.b b, s.c c "
                  "where a.b_id = b.id(+) and b.c_id = c.id(+) order by a.id", chain},
        {"chain permuted", "select a.id, b.name, c.name from s.c c, s.b b, s.a a "
                           "where c.id(+) = b.c_id and b.id(+) = a.b_id order by a.id", chain},
        {"constant in the join condition",
         "select a.id, b.name from s.a a, s.b b where a.b_id = b.id(+) and b.kind(+) = 'X' order by a.id",
         {"1|b10", "2|NULL", "3|NULL", "4|b30"}},
        {"plain predicate on the optional table stays a filter",
         "select a.id, b.name from s.a a, s.b b where a.b_id = b.id(+) and b.kind = 'X' order by a.id",
         {"1|b10", "4|b30"}},
        {"IS NULL on the optional table finds the unmatched rows",
         "select a.id from s.a a, s.b b where a.b_id = b.id(+) and b.id is null order by a.id", {"3"}},
        {"outer-joined to one table, plainly joined to another",
         "select a.id, b.name, c.name from s.a a, s.b b, s.c c where a.b_id = b.id(+) and b.c_id = c.id",
         {"1|b10|c100"}},
        {"mark on an outer query's column is a plain correlation",
         "select a.id from s.a a where exists (select 1 from s.b b where b.id = a.b_id(+) and b.kind = 'X') "
         "order by a.id",
         {"1", "4"}},
        {"expression in the join condition",
         "select a.id, b.name from s.a a, s.b b where a.b_id + 0 = b.id(+) order by a.id", aToB},
        {"inline view as the optional side",
         "select a.id, v.name from s.a a, (select id, name from s.b where kind = 'X') v "
         "where a.b_id = v.id(+) order by a.id",
         {"1|b10", "2|NULL", "3|NULL", "4|b30"}},
        {"two preserved tables and an optional one depending on both",
         "select a.id, c.name, b.name from s.a a, s.c c, s.b b "
         "where c.id = 100 and b.id(+) = a.b_id and b.c_id(+) = c.id order by a.id",
         {"1|c100|b10", "2|c100|NULL", "3|c100|NULL", "4|c100|NULL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db.rows(c.oracle), c.expected);
    }
}

TEST_F(OuterJoin, MarksOracleRefusesAreRefused) {
    const char* refused[] = {
        "select a.id from s.a a, s.b b where a.b_id = b.id(+) or a.id = 1",
        "select a.id from s.a a, s.b b where a.b_id = b.id(+) and b.kind(+) in ('X', 'Y')",
        "select a.id from s.a a, s.b b where not (a.b_id = b.id(+))",
        "select a.id from s.a a, s.b b where a.id(+) = b.id(+)",
        "select a.id from s.a a, s.b b where a.b_id(+) = b.id and b.c_id(+) = a.id",
        ("select a.id from s.a a, s.b b, s.c c where a.b_id = b.id(+) and b.c_id = c.id(+) "
         "and c.id = a.id(+)"),
        "select b.id(+) from s.a a, s.b b where a.b_id = b.id(+)",
        "select a.id from s.a a, s.b b where a.b_id = b.id(+) order by b.id(+)",
        "select a.id from s.a a where a.id in (select b.id(+) from s.b b)",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_THROW(db.run(text), sql::TranslationError);
    }
}

TEST_F(OuterJoin, ErrorNamesConstructAndPosition) {
    try {
        db.translator.translate("select a.id\nfrom s.a a, s.b b\nwhere a.b_id = b.id(+)\n   or a.id = 1");
        FAIL() << "translated";
    } catch (const sql::TranslationError& e) {
        EXPECT_STREQ(e.className(), "ETranslationError");
        EXPECT_NE(std::string(e.what()).find("(+)"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("OR"), std::string::npos) << e.what();
        EXPECT_EQ(e.position().line, 3);
        EXPECT_EQ(e.position().column, 16);
    }
}

}  // namespace

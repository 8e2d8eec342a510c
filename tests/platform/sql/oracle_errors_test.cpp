// What Oracle refuses is refused with Oracle's code and the place in the text.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

struct Refused {
    const char* oracle;
    const char* code;
    int line, column;
};

TEST(OracleErrors, CodeAndPosition) {
    sqltest::OracleDb db;
    const Refused cases[] = {
        {"select 1 from dual a, dual b\nwhere a.dummy = b.dummy(+) or 1 = 1", "ORA-01719", 2, 17},
        {"select 1 from dual a, dual b where b.dummy(+) in ('X', a.dummy)", "ORA-01719", 1, 36},
        {"select 1 from dual x y", "ORA-00933", 1, 22},
        {"select 1 + from dual", "ORA-00936", 1, 12},
        {"select 1 from dual where", "ORA-00936", 1, 25},
        {"select 1 from dual where 1 = 1 # 2", "ORA-00911", 1, 32},
        {"select (1 + 2 from dual", "ORA-00907", 1, 15},
        {"select 1 x y from dual", "ORA-00923", 1, 12},
        {"select 'abc from dual", "ORA-01756", 1, 8},
        {"select nvl(1) from dual", "ORA-00909", 1, 8},
        {"select nao_existe(1) from dual", "ORA-00904", 1, 8},
        {"select d.dummyx from dual d", "ORA-00904", 1, 8},
        {"select 1e400 from dual", "ORA-01426", 1, 8},
        {"create global temporary view v as select 1 x from dual", "ORA-00901", 1, 25},
        {"create global temporary index i on t (a)", "ORA-00901", 1, 25},
        {"create or replace index i on t (a)", "ORA-00901", 1, 19},
        {"create or replace table t (a number)", "ORA-00901", 1, 19},
        {"create unique view v as select 1 x from dual", "ORA-00901", 1, 15},
        {"create unique table t (a number)", "ORA-00901", 1, 15},
        {"create or replace\nunique index i on t (a)", "ORA-00901", 2, 8},
    };
    for (const Refused& r : cases) {
        SCOPED_TRACE(r.oracle);
        try {
            db.translator.translate(r.oracle);
            ADD_FAILURE() << "translated";
        } catch (const sql::TranslationError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(r.code, 0), 0u) << e.what();
            EXPECT_EQ(e.position().line, r.line) << e.what();
            EXPECT_EQ(e.position().column, r.column) << e.what();
        }
    }
}

}  // namespace

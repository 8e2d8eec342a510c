#include <gtest/gtest.h>

#include "db/sql_params.h"

namespace {

struct Case {
    const char* text;
    std::vector<std::string> names;
};

TEST(ParameterNames, FindsEachNameOnceOutsideQuotesAndComments) {
    const Case cases[] = {
        {"select * from t where a = :empresa and b = :EMPRESA", {"empresa"}},
        {"select :1 from dual", {"1"}},
        {"select ':x', \":y\" from dual where c = :z", {"z"}},
        {"select 1 -- :comment\n from t where d = :data /* :block */", {"data"}},
        {"BEGIN x := :valor; END;", {"valor"}},
        {"select to_char(d, 'hh24:mi:ss') from t where d between :DATA and :data_final", {"DATA", "data_final"}},
        {"select 'it''s :no' from t where a=:a", {"a"}},
        {"update t set a = :a, b = :B, c = :a", {"a", "B"}},
    };
    for (const auto& c : cases) EXPECT_EQ(db::parameterNames(c.text), c.names) << c.text;
}

}  // namespace

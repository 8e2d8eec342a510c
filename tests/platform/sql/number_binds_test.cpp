// Binds typed as NUMBER (as the database layer types the numbers it binds):
// the same rows, headings and errors as untyped binds wherever the bind
// stands, and no conversion to a number spelled around them.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

using sqltest::Bind;
using sqltest::Binds;
using sqltest::OracleDb;

class NumberBinds : public ::testing::Test {
protected:
    void SetUp() override {
        for (OracleDb* db : {&typed, &untyped}) {
            // Text that reads as a number, as another spelling of it, and as none.
            db->run("CREATE TABLE p.t (id NUMBER, num NUMBER(10,2), txt VARCHAR2(10), dt DATE)");
            for (const char* row : {"1, 1, '1', DATE '2024-01-01'", "2, 2.5, '01', DATE '2024-01-02'",
                                    "3, NULL, 'abc', NULL", "4, 0, NULL, DATE '2024-01-04'"})
                db->run(std::string("INSERT INTO p.t VALUES (") + row + ")");
        }
        typed.numberBinds = {"N"};
    }

    // Rows, or the error, as text.
    static std::string outcome(OracleDb& db, const std::string& oracle, const Binds& binds) {
        try {
            const sqltest::Result r = db.run(oracle, binds);
            std::string out;
            for (const std::string& name : r.names) out += name + ";";
            for (size_t i = 0; i < r.types.size(); ++i) out += std::to_string(static_cast<int>(r.types[i])) + ";";
            for (const std::string& row : r.rows) out += "\n" + row;
            return out;
        } catch (const std::exception& e) {
            return std::string("error: ") + e.what();
        }
    }

    OracleDb typed, untyped;
};

TEST_F(NumberBinds, SameOutcomeAsUntypedBinds) {
    const char* queries[] = {
        "SELECT id FROM p.t WHERE :n = 1 ORDER BY id",
        "SELECT id, DECODE(:n, 0, 'zero', 1, 'um', 'outro') d, :n n FROM p.t ORDER BY id",
        "SELECT id FROM p.t WHERE num = :n OR num > :n ORDER BY id",
        "SELECT id FROM p.t WHERE txt = :n ORDER BY id",
        "SELECT id FROM p.t WHERE :n = txt ORDER BY id",
        "SELECT id FROM p.t WHERE to_number(txt) = :n ORDER BY id",
        "SELECT id, :n + num, :n * 3, :n / 4, -:n FROM p.t ORDER BY id",
        "SELECT id, :n || txt, to_char(:n), round(:n, 1), nvl(:n, 5) FROM p.t ORDER BY id",
        "SELECT id FROM p.t WHERE :n BETWEEN 1 AND 3 AND num IN (:n, 2.5) ORDER BY id",
        "SELECT id, CASE WHEN :n > num THEN 'maior' WHEN :n IS NULL THEN 'nulo' END FROM p.t ORDER BY id",
        "SELECT id FROM p.t WHERE :n LIKE '1%' ORDER BY id",
        "SELECT id FROM p.t WHERE dt > :n ORDER BY id",
        "SELECT SUM(:n), COUNT(:n), MAX(:n) FROM p.t WHERE 1 = 0",
        "SELECT SUM(num * :n) FROM p.t",
    };
    const std::pair<const char*, Binds> values[] = {
        {"1", {{"n", Bind::num(1)}}},   {"1.5", {{"n", Bind::num(1.5)}}}, {"0", {{"n", Bind::num(0)}}},
        {"-7", {{"n", Bind::num(-7)}}}, {"NULL", {{"n", Bind{}}}},         {"1e20", {{"n", Bind::num(1e20)}}}};
    for (const char* oracle : queries)
        for (const auto& [label, binds] : values) {
            SCOPED_TRACE(std::string(oracle) + " with :n = " + label);
            EXPECT_EQ(outcome(typed, oracle, binds), outcome(untyped, oracle, binds));
        }
}

// The bind is handed to the engine as it is: a constant the engine works out
// once, not a runtime call on every row.
TEST_F(NumberBinds, NoConversionSpelled) {
    sql::BindTypes types{{"N", sql::ColumnType::Number}};
    for (const char* oracle : {"SELECT id FROM p.t WHERE :n = 1", "SELECT DECODE(:n, 0, 'a', 'b') FROM p.t",
                               "SELECT id FROM p.t WHERE num = decode(:n, 0, num, :n)"}) {
        SCOPED_TRACE(oracle);
        const std::string sql = typed.translator.translate(oracle, types)->statements.back().sql;
        EXPECT_EQ(sql.find("oracle_num("), std::string::npos) << sql;
        EXPECT_NE(untyped.translator.translate(oracle)->statements.back().sql.find("oracle_num("),
                  std::string::npos);
    }
}

}  // namespace

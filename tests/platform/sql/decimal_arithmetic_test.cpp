// NUMBER arithmetic with Oracle's decimal digits: results kept to 20
// base-100 digits (39 or 40 decimal digits) and rounded half away from zero,
// so that ROUND after a division that does not terminate lands where Oracle
// lands. Expected values worked out digit by digit under that rule.
#include <gtest/gtest.h>

#include <string>

#include "oracle_fixture.h"

namespace {

using sqltest::OracleDb;

using sqltest::runQueryCases;

TEST(DecimalArithmetic, HalfWayCasesRoundAsOracle) {
    OracleDb db;
    runQueryCases(db, {
        // 3/14 is .2142857142857142857142857142857142857143 (40 digits, last
        // rounded up); times 42.007 it is 9.0015 to 40 digits.
        {"quotient kept to 40 digits", "select to_char(3 / 14) from dual", {",2142857142857142857142857142857142857143"}},
        {"product of a quotient", "select to_char(42.007 * (3 / 14)) from dual", {"9,0015"}},
        {"half-way product rounds up", "select to_char(round(42.007 * (3 / 14), 3)) from dual", {"9,002"}},
        {"negative half-way rounds away from zero", "select to_char(round(-42.007 * (3 / 14), 3)) from dual",
         {"-9,002"}},
        {"unary minus on a quotient", "select to_char(round(-(42.007 * (3 / 14)), 3)) from dual", {"-9,002"}},
        {"1/3*3 keeps Oracle's last digit", "select to_char(1 / 3 * 3) from dual",
         {",9999999999999999999999999999999999999999"}},
        {"2/3*3 rounds back to 2", "select to_char(2 / 3 * 3) from dual", {"2"}},
        {"39 digits when the point splits a base-100 digit", "select to_char(10 / 3) from dual",
         {"3,33333333333333333333333333333333333333"}},
        {"1/6*3 is just above one half", "select to_char(round(1 / 6 * 3)) from dual", {"1"}},
        {"100*(1/3)*3 rounds to 100", "select to_char(round(100 * (1 / 3) * 3, 2)) from dual", {"100"}},
        {"TRUNC of a quotient", "select to_char(trunc(2 / 3, 3)) from dual", {",666"}},
        {"TRUNC of a negative", "select to_char(trunc(-2 / 3, 3)) from dual", {"-,666"}},
        {"ROUND to tens", "select round(1 / 3 * 45, -1) from dual", {"20"}},
        {"3-decimal half-way literal", "select to_char(round(2.0025, 3)), to_char(round(-2.0025, 3)) from dual",
         {"2,003|-2,003"}},
        {"division exact in decimal", "select to_char(round(9 / 2000, 3)) from dual", {",005"}},
        {"through DECODE", "select to_char(round(decode(1, 1, 42.007 * (3 / 14), 0), 3)) from dual", {"9,002"}},
        {"through NVL", "select to_char(round(nvl(42.007 * (3 / 14), 0), 3)) from dual", {"9,002"}},
        {"through an inline view",
         "select to_char(round(p, 3)), to_char(round(10 - p, 3)) from (select 42.007 * (3 / 14) p from dual)",
         {"9,002|,999"}},
        {"a 20-digit literal keeps its digits", "select to_char(12345678901234567890) from dual",
         {"12345678901234567890"}},
        {"a 20-digit integer result", "select to_char(12345678901234567890 + 1) from dual",
         {"12345678901234567891"}},
        {"a large double prints every digit", "select to_char(1e20) from dual", {"100000000000000000000"}},
        {"small numbers in fixed notation", "select to_char(1 / 100000) from dual", {",00001"}},
        {"a product beyond 15 digits keeps them", "select to_char(123456789012345 * 1.001) from dual",
         {"123580245801357,345"}},
        {"a sum across 30 digits", "select to_char(123456789012345 + 0.000000000000001) from dual",
         {"123456789012345,000000000000001"}},
        {"beyond 36 digits on to 40", "select to_char(sum(x)) from (select 123456789012345 * 1e21 x from dual "
                                      "union all select 0.5 from dual)",
         {"123456789012345000000000000000000000,5"}},
    });
}

TEST(DecimalArithmetic, SumAndAverageAreExact) {
    OracleDb db;
    db.run("CREATE TABLE t.w (g NUMBER, peso NUMBER)");
    // 3000 weights of 3 decimals: 1000 each of 0.001, 1.001 and 2.337.
    db.run("CREATE TABLE t.d (n NUMBER)");
    for (int n = 0; n < 10; ++n) db.run("INSERT INTO t.d (n) VALUES (" + std::to_string(n) + ")");
    db.run("INSERT INTO t.w (g, peso) SELECT k.g, k.p FROM t.d a, t.d b, t.d c, (SELECT 0 g, 0.001 p FROM dual "
           "UNION ALL SELECT 1, 1.001 FROM dual UNION ALL SELECT 2, 2.337 FROM dual) k");
    runQueryCases(db, {
        {"sum of many 3-decimal weights", "select to_char(sum(peso)) from t.w", {"3339"}},
        {"each share rounded", "select g, to_char(round(sum(peso) / 3339 * 100, 3)) from t.w group by g order by g",
         {"0|,03", "1|29,979", "2|69,991"}},
        {"shares add back exactly", "select to_char(sum(s)) from (select sum(peso) / 3339 s from t.w group by g)",
         {"1"}},
        {"AVG is the exact quotient", "select to_char(avg(peso)) from t.w", {"1,113"}},
        {"AVG over three values", "select to_char(avg(x)), to_char(round(avg(x), 3)) from "
                                  "(select 1 x from dual union all select 2 from dual union all select 2 from dual)",
         {"1,66666666666666666666666666666666666667|1,667"}},
        {"AVG half-way", "select to_char(round(avg(x), 4)) from "
                         "(select 1.0005 x from dual union all select 1.0006 from dual)",
         {"1,0006"}},
        {"negative half-way AVG", "select to_char(round(avg(x), 4)) from "
                                  "(select -1.0005 x from dual union all select -1.0006 from dual)",
         {"-1,0006"}},
        {"window SUM of quotients", "select distinct to_char(round(sum(peso / 3) over (), 3)) from t.w",
         {"1113"}},
        {"windowed share of a total", "select to_char(round(42.007 * (3 / sum(3 * 14 / 3) over ()), 3)) from dual",
         {"9,002"}},
    });
}

TEST(DecimalArithmetic, DecimalsMeetTheEngineAsNumbers) {
    OracleDb db;
    db.run("CREATE TABLE t.r (id NUMBER, v NUMBER, v3 NUMBER(10,3))");
    db.run("INSERT INTO t.r (id, v, v3) VALUES (1, 1 / 3, 42.007 * (3 / 14))");
    db.run("INSERT INTO t.r (id, v, v3) SELECT 2, 2 / 3, -42.007 * (3 / 14) FROM dual");
    runQueryCases(db, {
        {"stored as numbers", "select id, v, v3 from t.r order by id", {"1|0.3333333333|9.002", "2|0.6666666667|-9.002"}},
        {"compared", "select id from t.r where v > 1 / 2", {"2"}},
        {"compared in an inline view", "select id from (select id, v * 3 / 7 q from t.r) where q < 1 / 7 + 0.01",
         {"1"}},
        {"sorted", "select id from (select id, 1 / id q from t.r) order by q", {"2", "1"}},
        {"grouped", "select count(*) from (select 1 / 3 q from dual union all select 2 / 6 from dual) group by q",
         {"2"}},
        {"IN list", "select count(*) from dual where 1 / 4 in (0.25, 1)", {"1"}},
        {"GREATEST", "select greatest(1 / 3, 1 / 4) from dual", {"0.3333333333"}},
        {"text context", "select 'x' || 1 / 8 from dual", {"x,125"}},
        {"returned as a number", "select 1 / 3 from dual", {"0.3333333333"}},
    });
}

TEST(DecimalArithmetic, LongChainsTranslateAndRun) {
    OracleDb db;
    std::string sum = "1", product = "1", mixed = "100";
    for (int i = 1; i < 10000; ++i) {
        sum += i % 2 ? " + 1" : " - -1";
        product += " * 1";
        mixed += i % 2 ? " * 3" : " / 3";
    }
    EXPECT_EQ(db.rows("select " + sum + " from dual"), std::vector<std::string>{"10000"});
    EXPECT_EQ(db.rows("select " + product + " from dual"), std::vector<std::string>{"1"});
    EXPECT_EQ(db.rows("select round(" + mixed + ", 6) from dual"), std::vector<std::string>{"300"});
    EXPECT_EQ(db.rows("select 0.5 + 0.25 - 1 / 4 * 2 + 3 * 2 / 4 from dual"), std::vector<std::string>{"1.75"});
}

// The first operand, then the steps repeated the given number of times.
std::string chain(const std::string& first, const std::string& steps, int times) {
    std::string out = first;
    for (int i = 0; i < times; ++i) out += " " + steps;
    return out;
}

TEST(DecimalArithmetic, LongChainsRoundEachStepLeftToRight) {
    // Every step is rounded to 40 digits before the next, so that grouping
    // the operands otherwise moves the last digits. Expected values worked
    // out step by step in decimal at Oracle's precision, half away from zero.
    OracleDb db;
    runQueryCases(db, {
        {"divisions by 3, 7 and 11, each undone (151 operands)",
         "select to_char(" + chain("1", "/ 3 * 3 / 7 * 7 / 11 * 11", 25) + ") from dual",
         {",9999999999999999999999999999999999999999"}},
        {"times 7 / 3 (151 operands)", "select to_char(" + chain("1", "/ 3 * 7", 75) + ") from dual",
         {"3965143389340594015512251772,147266619148"}},
        {"times 3 / 7 (151 operands)", "select to_char(" + chain("1", "/ 7 * 3", 75) + ") from dual",
         {"2,52197689165107510906296085462319835253E-28"}},
        {"divisions by 3, 7, 11 and 13 (161 operands)",
         "select to_char(" + chain("1", "/ 3 * 4 / 7 * 8 / 11 * 12 / 13 * 14", 20) + ") from dual",
         {"114308,5081925941462722197307373506378352"}},
        {"each addition rounded to 40 digits (150 operands)",
         "select to_char(" + chain("1e38", "+ 0.6", 149) + ") from dual", {"100000000000000000000000000000000000149"}},
        {"parts of parts (20,001 operands)", "select to_char(" + chain("1e38", "+ 0.6", 20000) + ") from dual",
         {"100000000000000000000000000000000020000"}},
        {"a NULL far into the chain", "select nvl(to_char(" + chain("1", "* 2", 300) + " * null), 'nulo') from dual",
         {"nulo"}},
    });
}

TEST(DecimalArithmetic, OverflowAndZeroDivisorAreOracleErrors) {
    OracleDb db;
    struct Error {
        std::string oracle;
        const char* message;
    };
    const Error errors[] = {
        {"select 1 / 0 from dual", "ORA-01476"},
        {"select " + chain("1", "* 2", 300) + " / 0 from dual", "ORA-01476"},
        {"select 1e125 * 10 from dual", "ORA-01426"},
        {"select sum(x) from (select 9e125 x from dual union all select 9e125 from dual)", "ORA-01426"},
        {"select 1 + 'x' from dual", "ORA-01722"},
    };
    for (const Error& e : errors) {
        SCOPED_TRACE(e.oracle);
        try {
            db.run(e.oracle);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& x) {
            EXPECT_NE(std::string(x.what()).find(e.message), std::string::npos) << std::string(x.what()).substr(0, 300);
        }
    }
    EXPECT_EQ(db.rows("select to_char(1e-131 * 1) from dual"), std::vector<std::string>{"0"});
}

}  // namespace

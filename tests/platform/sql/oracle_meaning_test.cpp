// Oracle meaning kept by the translation: empty text as NULL, DECODE, exact
// division, rounding, dates, NULL ordering, result names and types, analytic
// functions. Expected values are worked out from Oracle's rules.
#include <gtest/gtest.h>

#include "oracle_fixture.h"

namespace {

using sqltest::Bind;
using sqltest::Binds;
using sqltest::OracleDb;

using sqltest::runQueryCases;

TEST(OracleMeaning, EmptyTextIsNull) {
    OracleDb db;
    db.run("CREATE TABLE t.s (id NUMBER, txt VARCHAR2(10))");
    db.run("INSERT INTO t.s (id, txt) VALUES (1, '')");
    db.run("INSERT INTO t.s (id, txt) VALUES (2, :v)", {{"v", Bind::str("")}});
    db.run("INSERT INTO t.s (id, txt) VALUES (3, 'x')");
    runQueryCases(db, {
        {"literal", "select nvl('', 'vazio') from dual", {"vazio"}},
        {"IS NULL on a literal", "select count(*) from dual where '' is null", {"1"}},
        {"literal and bind stored as NULL", "select id from t.s where txt is null order by id", {"1", "2"}},
        {"bind", "select nvl(:x, 'nulo') from dual", {"nulo"}, {{"x", Bind::str("")}}},
        {"comparison with '' is never true", "select count(*) from t.s where txt = ''", {"0"}},
        {"|| skips NULL", "select 'a' || null || 'b' || '' from dual", {"ab"}},
        {"|| of nothing is NULL", "select nvl('' || null, 'nada') from dual", {"nada"}},
        {"SUBSTR beyond the end", "select nvl(substr('abc', 5), 'nulo') from dual", {"nulo"}},
        {"REPLACE down to nothing", "select nvl(replace('aa', 'a', ''), 'nulo') from dual", {"nulo"}},
        {"TRIM of blanks", "select nvl(trim('   '), 'nulo') from dual", {"nulo"}},
        {"LENGTH of ''", "select length('') from dual", {"NULL"}},
        {"DECODE with '' matches NULL", "select decode('', null, 'sim', 'nao') from dual", {"sim"}},
    });
}

TEST(OracleMeaning, DecodeCaseAndNvl) {
    OracleDb db;
    runQueryCases(db, {
        {"NULL matches NULL", "select decode(null, null, 'match', 'nomatch') from dual", {"match"}},
        {"first match wins", "select decode(1, 1, 'first', 1, 'second', 'other') from dual", {"first"}},
        {"no default gives NULL", "select decode(3, 1, 'a', 2, 'b') from dual", {"NULL"}},
        {"number bind against number", "select decode(:e, 0, 'todas', :e) from dual", {"todas"},
         {{"e", Bind::num(0)}}},
        {"text search values", "select decode('F', 'M', 1, 'F', 2, 0) from dual", {"2"}},
        {"compared as text when the first search is text",
         "select decode('P', 'R', 1, 12.5, 0), decode(1, '1', 'um') from dual", {"NULL|um"}},
        {"compared as numbers when the first search is a number", "select decode('01', 1, 'um') from dual", {"um"}},
        {"simple CASE", "select case 2 when 1 then 'um' when 2 then 'dois' end from dual", {"dois"}},
        {"searched CASE with NULL", "select case when null = null then 'eq' else 'ne' end from dual", {"ne"}},
        {"NVL keeps the value", "select nvl(5, 0), nvl(null, 0) from dual", {"5|0"}},
    });
}

TEST(OracleMeaning, ArithmeticIsExact) {
    OracleDb db;
    runQueryCases(db, {
        {"integer operands divide exactly", "select 7/2, 6/3, -7/2 from dual", {"3.5|2|-3.5"}},
        {"ROUND half away from zero", "select round(2.5), round(-2.5), round(0.5) from dual", {"3|-3|1"}},
        {"ROUND of a binary-inexact value", "select round(2.675, 2), round(1.005, 2) from dual", {"2.68|1.01"}},
        {"ROUND to tens", "select round(1234.5678, -2) from dual", {"1200"}},
        {"TRUNC toward zero", "select trunc(-2.7), trunc(2.789, 2), trunc(15.79, -1) from dual", {"-2|2.78|10"}},
        {"ROUND beyond the digits held", "select round(2.5, 400), round(2.5, -400), trunc(1e300, 2) from dual",
         {"2.5|0|1e+300"}},
        {"ROUND to the next power of ten", "select round(99.5), round(950, -3), round(-0.4) from dual",
         {"100|1000|0"}},
        {"percentage as in the report", "select round((17 * 100) / 30, 3) from dual", {"56.667"}},
        {"NULL propagates", "select 1 + null, 4 / null from dual", {"NULL|NULL"}},
        {"MOD", "select mod(11, 4), mod(-11, 4), mod(5, 0) from dual", {"3|-3|5"}},
        {"decimal results of + - *",
         "select case when 0.1 + 0.2 = 0.3 then 'eq' else 'ne' end, decode(10.1 + 0.2 - 10.3, 0, 'zero', 'non-zero'),"
         " case when 0.1 * 3 = 0.3 then 'eq' else 'ne' end, case when 1 / 3 * 3 = 1 then 'eq' else 'ne' end from dual",
         {"eq|zero|eq|ne"}},  // 1/3 has finitely many digits in Oracle too
        {"decimal SUM, also as an analytic function",
         "select decode(sum(v), 0, 'zero', 'non-zero'), max(s) from (select v, sum(v) over () s from "
         "(select 10.1 v from dual union all select 0.2 from dual union all select -10.3 from dual))",
         {"zero|0"}},
        {"SUM of nothing is NULL", "select sum(1) from dual where 1 = 0", {"NULL"}},
        {"date arithmetic keeps the time", "select to_char(to_date('16/12/2026 10:30', 'DD/MM/YYYY HH24:MI') + 0.5, "
                                            "'DD/MM/YYYY HH24:MI:SS') from dual",
         {"16/12/2026 22:30:00"}},
    });
    EXPECT_THROW(db.run("select 1/0 from dual"), std::runtime_error);
    try {
        db.run("select 1/0 from dual");
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01476"), std::string::npos) << e.what();
    }
}

TEST(OracleMeaning, DatesAndImplicitConversion) {
    OracleDb db;
    db.run("CREATE TABLE t.d (id NUMBER, dia DATE)");
    db.run("INSERT INTO t.d VALUES (1, to_date('30/11/2026', 'DD/MM/YYYY'))");
    db.run("INSERT INTO t.d VALUES (2, '16/12/2026')");  // text converted under NLS
    db.run("INSERT INTO t.d VALUES (3, :d)", {{"d", Bind::str("17/12/2026 08:15")}});
    db.run("INSERT INTO t.d VALUES (4, :d)", {{"d", Bind::date(sqltest::day(2027, 1, 2))}});
    runQueryCases(db, {
        {"SYSDATE from the session clock", "select to_char(sysdate, 'DD/MM/YYYY HH24:MI:SS') from dual",
         {"16/12/2026 10:30:00"}},
        {"date minus date in days", "select trunc(sysdate) - to_date('01/12/2026', 'DD/MM/YYYY') from dual", {"15"}},
        {"date plus number is a date under NLS", "select to_char(sysdate + 1) from dual", {"17/12/2026"}},
        {"string compared with a DATE column", "select id from t.d where dia = '16/12/2026'", {"2"}},
        {"BETWEEN string bounds", "select id from t.d where dia between '01/12/2026' and '31/12/2026' order by id",
         {"2", "3"}},
        {"date binds", "select id from t.d where dia between :a and :b order by id", {"1", "2"},
         {{"a", Bind::date(sqltest::day(2026, 11, 1))}, {"b", Bind::date(sqltest::day(2026, 12, 16))}}},
        {"TRUNC of dates", "select id from t.d where trunc(dia) - trunc(sysdate) > 0 order by id", {"3", "4"}},
        {"date columns read back", "select dia from t.d where id in (3, 4) order by id",
         {"17/12/2026 08:15:00", "02/01/2027"}},
        {"TO_CHAR with a time model", "select to_char(dia, 'HH24:MI') from t.d where id = 3", {"08:15"}},
        {"|| writes dates under NLS", "select 'dia ' || dia from t.d where id = 2", {"dia 16/12/2026"}},
    });
    auto r = db.run("select sysdate \"Data\", trunc(sysdate) dia, 1 n from dual");
    EXPECT_EQ(r.names, (std::vector<std::string>{"Data", "DIA", "N"}));
    EXPECT_EQ(r.types, (std::vector<sql::ColumnType>{sql::ColumnType::Date, sql::ColumnType::Date,
                                                     sql::ColumnType::Number}));
    EXPECT_THROW(db.run("INSERT INTO t.d VALUES (5, '31/02/2026')"), std::runtime_error);
    // SYSDATE is one value for the whole statement, however long it runs.
    double tick = sqltest::testNow();
    db.session.clock = [&tick] { return rtl::DateTime(tick += 1.0 / 86400); };
    EXPECT_EQ(db.rows("select count(distinct to_char(sysdate, 'HH24:MI:SS')) from t.d"), std::vector<std::string>{"1"});
    EXPECT_EQ(db.rows("select to_char(sysdate, 'SS') from dual"), std::vector<std::string>{"02"});
    EXPECT_EQ(db.rows("select to_char(sysdate, 'SS') from dual"), std::vector<std::string>{"03"});
    db.session.clock = [] { return rtl::DateTime(sqltest::testNow()); };
    db.run("INSERT INTO t.d (id, dia) SELECT '6,5', '24/12/2026' FROM dual");
    EXPECT_EQ(db.rows("select id, dia from t.d where id > 6"), std::vector<std::string>{"6.5|24/12/2026"});
}

TEST(OracleMeaning, NullsSortLastAscendingFirstDescending) {
    OracleDb db;
    const char* three = "(select 1 x, 'a' g from dual union all select null, 'a' from dual "
                        "union all select 2, 'b' from dual)";
    EXPECT_EQ(db.rows(std::string("select x from ") + three + " v order by x"),
              (std::vector<std::string>{"1", "2", "NULL"}));
    EXPECT_EQ(db.rows(std::string("select x from ") + three + " v order by x desc"),
              (std::vector<std::string>{"NULL", "2", "1"}));
    EXPECT_EQ(db.rows(std::string("select x from ") + three + " v order by x nulls first"),
              (std::vector<std::string>{"NULL", "1", "2"}));
    EXPECT_EQ(db.rows(std::string("select x, row_number() over (order by x) from ") + three + " v order by 2"),
              (std::vector<std::string>{"1|1", "2|2", "NULL|3"}));
    EXPECT_EQ(db.rows("select x from " + std::string(three) +
                      " v union all select 0 from dual order by x desc"),
              (std::vector<std::string>{"NULL", "2", "1", "0"}));
}

TEST(OracleMeaning, ResultNamesAsOracleReportsThem) {
    OracleDb db;
    db.run("CREATE TABLE t.e (codigo_empresa NUMBER, razao_social VARCHAR2(60), data DATE)");
    auto r = db.run("select e.codigo_empresa, e.razao_social nome, count(1), 'abc', e.codigo_empresa + 1 \"Soma\","
                    " to_char( e.codigo_empresa , '09' ) from t.e e group by e.codigo_empresa, e.razao_social");
    EXPECT_EQ(r.names, (std::vector<std::string>{"CODIGO_EMPRESA", "NOME", "COUNT(1)", "'ABC'", "Soma",
                                                 "TO_CHAR(E.CODIGO_EMPRESA,'09')"}));
    auto star = db.run("select i.*, 1 um from t.e i");
    EXPECT_EQ(star.names, (std::vector<std::string>{"CODIGO_EMPRESA", "RAZAO_SOCIAL", "DATA", "UM"}));
    EXPECT_EQ(star.types[2], sql::ColumnType::Date);
    auto nested = db.run("select x.* from (select e.data dia, :p p from t.e e) x", {{"p", Bind::num(1)}});
    EXPECT_EQ(nested.names, (std::vector<std::string>{"DIA", "P"}));
    EXPECT_EQ(nested.types[0], sql::ColumnType::Date);
    auto t = db.translator.translate("select x.* from (select e.data dia, :p p from t.e e) x");
    EXPECT_EQ(t->statements[0].columns[1].bindName, "P");
}

TEST(OracleMeaning, AnalyticFunctions) {
    OracleDb db;
    db.run("CREATE TABLE t.w (g VARCHAR2(1), k NUMBER, v NUMBER)");
    for (const char* row : {"'a', 1, 10", "'a', 1, 5", "'a', 2, 20", "'b', 3, 7", "'b', 3, NULL"})
        db.run(std::string("INSERT INTO t.w VALUES (") + row + ")");
    runQueryCases(db, {
        {"SUM(SUM()) OVER per partition",
         "select g, k, sum(v), sum(sum(v)) over (partition by g) from t.w group by g, k order by g, k",
         {"a|1|15|35", "a|2|20|35", "b|3|7|7"}},
        {"running sum with peers in the default frame",
         "select k, sum(v) over (order by g) from t.w where v is not null order by k, v",
         {"1|35", "1|35", "2|35", "3|42"}},
        {"ORDER BY repeating the partition spans the partition",
         "select distinct g, sum(v) over (partition by g order by g) from t.w order by g", {"a|35", "b|7"}},
        {"COUNT(DISTINCT) OVER", "select g, k, count(distinct k) over (partition by g), count(distinct g) over () "
                                 "from t.w order by g, k, v",
         {"a|1|2|2", "a|1|2|2", "a|2|2|2", "b|3|1|2", "b|3|1|2"}},
        {"COUNT(DISTINCT) OVER with ORDER BY is a running count",
         "select k, count(distinct k) over (order by k) from t.w where g = 'a' order by k",
         {"1|1", "1|1", "2|2"}},
        {"MAX(MAX()) OVER ()", "select g, max(max(v)) over () from t.w group by g order by g", {"a|20", "b|20"}},
    });
}

TEST(OracleMeaning, PredicatesSubqueriesAndComments) {
    OracleDb db;
    db.run("CREATE TABLE t.n (id NUMBER, nome VARCHAR2(20))");
    for (const char* row : {"1, 'Abc'", "2, 'abc'", "3, 'xyz'"})
        db.run(std::string("INSERT INTO t.n VALUES (") + row + ")");
    runQueryCases(db, {
        {"LIKE is case-sensitive", "select id from t.n where nome like 'a%'", {"2"}},
        {"IN subquery and UNION ALL",
         "select id from t.n where id in (select 1 from dual union all select 3 from dual) order by id", {"1", "3"}},
        {"NOT EXISTS correlated",
         "select id from t.n n where not exists (select 1 from t.n m where m.id = n.id + 1) order by id", {"3"}},
        {"BETWEEN and NOT IN", "select id from t.n where id between 1 and 3 and id not in (2) order by id",
         {"1", "3"}},
        {"comments of both kinds", "select /* Clausula WHERE */ id --PRG# 7810\nfrom t.n where id = 1 -- fim", {"1"}},
        {"one bind used twice, any case", "select id from t.n where id = :ID or id = :id + 1 order by id",
         {"1", "2"}, {{"Id", Bind::num(1)}}},
        {"USER", "select user from dual", {"VORLA_TESTE"}},
        {"quoted identifiers", "select \"Código\" from (select id \"Código\" from t.n) where \"Código\" = 2", {"2"}},
        {"text column compared with a number", "select count(*) from dual where '01' = 1", {"1"}},
        {"number bound as text against a NUMBER column", "select nome from t.n where id = :1", {"xyz"},
         {{"1", Bind::str("3")}}},
        {"scalar subquery", "select (select max(id) from t.n) from dual", {"3"}},
        {"scalar subquery without rows", "select nvl((select id from t.n where id = 5), -1) from dual", {"-1"}},
        {"correlated scalar subquery", "select n.id, (select m.nome from t.n m where m.id = n.id + 1) from t.n n "
                                       "order by n.id", {"1|abc", "2|xyz", "3|NULL"}},
    });
    EXPECT_THROW(db.run("select (select id from t.n where id > 1) from dual"), std::runtime_error);
    auto t = db.translator.translate("select id from t.n where id = :ID or id = :id + 1");
    EXPECT_EQ(t->statements[0].paramNames, std::vector<std::string>{"ID"});
}

TEST(OracleMeaning, UnsupportedConstructsAreRefusedWithPosition) {
    OracleDb db;
    const char* refused[] = {
        "select rownum from dual",
        "select 1 from dual connect by level < 3",
        "select 1 from dual a join dual b on 1 = 1",
        "select nonexistent_fn(1) from dual",
        "select 1 from dual for update",
        "select * from dual where x = ",
        "select 'abc from dual",
        "begin x := 1; end;",
        "merge into t using s on (1=1)",
        "select sum(distinct 1) over () from dual",
        "select 1 from dual where exists (select 1 from dual",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        try {
            db.translator.translate(text);
            ADD_FAILURE() << "translated";
        } catch (const sql::TranslationError& e) {
            EXPECT_NE(std::string(e.what()).find(" at "), std::string::npos) << e.what();
        }
    }
    for (const char* text : {"select 1\n  from dual\n where rownum = 1", "select 1\r\n  from dual\r\n where rownum = 1"}) {
        try {
            db.translator.translate(text);
            ADD_FAILURE() << "translated";
        } catch (const sql::TranslationError& e) {
            EXPECT_EQ(std::string(e.what()), "unsupported construct: ROWNUM at 3:8");
        }
    }
}

TEST(OracleMeaning, DateBindsAreDates) {
    OracleDb db;
    const Binds d = {{"d", Bind::date(sqltest::day(2026, 3, 1) + 10.0 / 24.0)}};
    runQueryCases(db, {
        {"TRUNC", "select trunc(:d) from dual", {"01/03/2026"}, d},
        {"TRUNC to the month", "select trunc(:d, 'MM'), round(:d, 'DD') from dual", {"01/03/2026|01/03/2026"}, d},
        {"plus days", "select :d + 1, 1 + :d from dual", {"02/03/2026 10:00:00|02/03/2026 10:00:00"}, d},
        {"minus days", "select :d - 1 from dual", {"28/02/2026 10:00:00"}, d},
        {"date minus date", "select :d - to_date('01/03/2026', 'DD/MM/YYYY') from dual", {"0.4166666667"}, d},
        {"TO_CHAR", "select to_char(:d, 'DD/MM/YYYY HH24:MI') from dual", {"01/03/2026 10:00"}, d},
        {"TO_CHAR under NLS_DATE_FORMAT", "select to_char(:d) from dual", {"01/03/2026"}, d},
        {"compared with a date", "select count(*) from dual where :d > to_date('28/02/2026', 'DD/MM/YYYY')",
         {"1"}, d},
        {"compared with text", "select count(*) from dual where :d between '01/03/2026' and '02/03/2026'", {"1"},
         d},
        {"the bind itself", "select :d from dual", {"01/03/2026 10:00:00"}, d},
    });
}

TEST(OracleMeaning, Median) {
    OracleDb db;
    db.run("create table t.m (g number, v number)");
    for (const char* row : {"1, 1", "1, 3", "1, 10", "1, null", "2, 2", "2, 4"})
        db.run(std::string("insert into t.m (g, v) values (") + row + ")");
    runQueryCases(db, {
        {"odd and even counts, NULL left out", "select g, median(v) from t.m group by g order by g", {"1|3", "2|3"}},
        {"over a partition", "select g, v, median(v) over (partition by g) from t.m where v is not null order by g, v",
         {"1|1|3", "1|3|3", "1|10|3", "2|2|3", "2|4|3"}},
        {"of nothing", "select median(v) from t.m where g = 3", {"NULL"}},
    });
    EXPECT_THROW(db.run("select median(v) over (order by v) from t.m"), sql::TranslationError);
}

}  // namespace

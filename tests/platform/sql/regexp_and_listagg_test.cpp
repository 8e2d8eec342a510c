// REGEXP_LIKE, REGEXP_SUBSTR, REGEXP_INSTR, REGEXP_REPLACE, REGEXP_COUNT and
// LISTAGG with Oracle's meaning; most rows are the examples of Oracle's SQL
// reference with the results it gives.
#include <gtest/gtest.h>

#include <string>

#include "oracle_fixture.h"

namespace {

using sqltest::OracleDb;

using sqltest::runQueryCases;

void expectError(OracleDb& db, const std::string& oracle, const std::string& message) {
    SCOPED_TRACE(oracle);
    try {
        db.run(oracle);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
}

const char* kAddress = "'500 Oracle Parkway, Redwood Shores, CA'";

TEST(RegularExpressions, OracleMeaning) {
    OracleDb db;
    const std::string a = kAddress;
    runQueryCases(db, {
        {"SUBSTR between commas", "select regexp_substr(" + a + ", ',[^,]+,') from dual", {", Redwood Shores,"}},
        {"SUBSTR with POSIX classes",
         "select regexp_substr('http://www.example.com/products', 'http://([[:alnum:]]+\\.?){3,4}/?') from dual",
         {"http://www.example.com/"}},
        {"SUBSTR subexpression", "select regexp_substr('1234567890', '(123)(4(56)(78))', 1, 1, 'i', 4) from dual",
         {"78"}},
        {"SUBSTR no match is NULL", "select nvl(regexp_substr('abc', 'x'), 'nulo') from dual", {"nulo"}},
        {"SUBSTR occurrence", "select regexp_substr('a1b22c333', '[0-9]+', 1, 3) from dual", {"333"}},
        {"INSTR sixth word", "select regexp_instr(" + a + ", '[^ ]+', 1, 6) from dual", {"37"}},
        {"INSTR after the match, case-insensitive",
         "select regexp_instr(" + a + ", '[s|r|p][[:alpha:]]{6}', 3, 2, 1, 'i') from dual", {"28"}},
        {"INSTR subexpressions",
         "select regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 1), "
         "regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 2), "
         "regexp_instr('1234567890', '(123)(4(56)(78))', 1, 1, 0, 'i', 4) from dual",
         {"1|4|7"}},
        {"INSTR counts characters", "select regexp_instr('Coração', 'ç') from dual", {"5"}},
        {"INSTR none is 0", "select regexp_instr('abc', 'x') from dual", {"0"}},
        {"COUNT", "select regexp_count('123123123123123', '(12)3', 1, 'i') from dual", {"5"}},
        {"COUNT from a position", "select regexp_count('123123123123', '123', 3, 'i') from dual", {"3"}},
        {"REPLACE runs of blanks",
         "select regexp_replace('500   Oracle     Parkway,    Redwood  Shores, CA', '( ){2,}', ' ') from dual",
         {"500 Oracle Parkway, Redwood Shores, CA"}},
        {"REPLACE with back references",
         "select regexp_replace('515.123.4567', '([[:digit:]]{3})\\.([[:digit:]]{3})\\.([[:digit:]]{4})', "
         "'(\\1) \\2-\\3') from dual",
         {"(515) 123-4567"}},
        {"REPLACE one occurrence", "select regexp_replace('aaa', 'a', 'b', 1, 2) from dual", {"aba"}},
        {"REPLACE from a position", "select regexp_replace('aaa', 'a', 'b', 2) from dual", {"abb"}},
        {"REPLACE empty matches", "select regexp_replace('abc', 'x*', '-') from dual", {"-a-b-c-"}},
        {"REPLACE without replacement deletes", "select regexp_replace('a1b2', '[0-9]') from dual", {"ab"}},
        {"REPLACE NULL pattern keeps the text", "select regexp_replace('abc', null, 'x') from dual", {"abc"}},
        {"REPLACE down to nothing is NULL", "select nvl(regexp_replace('aa', 'a'), 'nulo') from dual", {"nulo"}},
        {"LIKE", "select count(*) from dual where regexp_like('Steven', '^Ste(v|ph)en$')", {"1"}},
        {"LIKE is case-sensitive", "select count(*) from dual where regexp_like('STEVEN', '^ste')", {"0"}},
        {"LIKE with i", "select count(*) from dual where regexp_like('STEVEN', '^ste', 'i')", {"1"}},
        {"the last of i and c wins", "select count(*) from dual where regexp_like('STEVEN', '^ste', 'ic')", {"0"}},
        {"NOT LIKE of NULL is not true", "select count(*) from dual where not regexp_like(null, 'a')", {"0"}},
        {"'.' and newline", "select regexp_count('a' || chr(10) || 'b', 'a.b'), regexp_count('a' || chr(10) || 'b', 'a.b', 1, 'n') from dual",
         {"0|1"}},
        {"multiline", "select regexp_count('a' || chr(10) || 'a', '^a'), regexp_count('a' || chr(10) || 'a', '^a', 1, 'm') from dual",
         {"1|2"}},
        {"a number as text", "select regexp_substr(12345, '3.') from dual", {"34"}},
    });
}

TEST(RegularExpressions, BadPatternsAndArgumentsAreErrors) {
    OracleDb db;
    expectError(db, "select regexp_like('a', '" + std::string(513, 'a') + "') from dual", "ORA-12733");
    expectError(db, "select regexp_like('a', 'a', 'z') from dual", "ORA-01760");
    expectError(db, "select regexp_substr('a', 'a', 0) from dual", "ORA-01428");
    expectError(db, "select regexp_instr('a', 'a', 1, 0) from dual", "ORA-01428");
    expectError(db, "select regexp_count('a', '(a') from dual", "invalid regular expression");
    expectError(db, "select regexp_count(rpad('a', 3000, 'a') || '!', '^(a|aa)+$') from dual", "backtracking");
    expectError(db, "select regexp_substr('a') from dual", "ORA-00909");
}

TEST(Listagg, JoinsInTheOrderGiven) {
    OracleDb db;
    db.run("CREATE TABLE t.e (dept NUMBER, nome VARCHAR2(20), sal NUMBER)");
    const char* rows[] = {"(10, 'Ana', 300)", "(10, 'Bruno', 100)", "(10, 'Carla', NULL)", "(20, 'Davi', 50)",
                          "(20, NULL, 10)", "(30, NULL, 5)"};
    for (const char* r : rows) db.run(std::string("INSERT INTO t.e (dept, nome, sal) VALUES ") + r);
    runQueryCases(db, {
        {"ordered by a key", "select dept, listagg(nome, ', ') within group (order by sal) from t.e "
                             "group by dept order by dept",
         {"10|Bruno, Ana, Carla", "20|Davi", "30|NULL"}},
        {"descending puts NULLs first", "select listagg(nome, ';') within group (order by sal desc) from t.e "
                                        "where dept = 10",
         {"Carla;Ana;Bruno"}},
        {"NULLS LAST descending", "select listagg(nome, ';') within group (order by sal desc nulls last) from t.e "
                                  "where dept = 10",
         {"Ana;Bruno;Carla"}},
        {"two keys", "select listagg(nome) within group (order by dept desc, nome) from t.e", {"DaviAnaBrunoCarla"}},
        {"numbers as text", "select listagg(sal / 4, '|') within group (order by sal) from t.e where dept = 10",
         {"25|75"}},
        {"no rows", "select nvl(listagg(nome, ',') within group (order by nome), 'nada') from t.e where dept = 99",
         {"nada"}},
    });
    // A grouped join, which the translator may group before joining: LISTAGG keeps it as written.
    db.run("CREATE TABLE t.d (dept NUMBER, sigla VARCHAR2(5))");
    db.run("INSERT INTO t.d (dept, sigla) VALUES (10, 'ADM')");
    db.run("INSERT INTO t.d (dept, sigla) VALUES (20, 'OPE')");
    runQueryCases(db, {{"over a join", "select d.sigla, listagg(e.nome, ',') within group (order by e.nome desc) "
                                  "from t.e e, t.d d where e.dept = d.dept group by d.sigla order by d.sigla",
                   {"ADM|Carla,Bruno,Ana", "OPE|Davi"}}});
    expectError(db, "select listagg(nome, ',') from t.e", "ORA-02000");
    expectError(db, "select listagg(rpad('x', 3000, 'x'), ',') within group (order by sal) from t.e", "ORA-01489");
}

// Values with duplicates, ties and NULLs: grupo 1 lists b, a, c twice each
// under distinct keys (and a NULL value), grupo 2 has one row, grupo 3 only a
// NULL value.
void fillValues(OracleDb& db) {
    db.run("CREATE TABLE t.v (grupo NUMBER, item VARCHAR2(10), chave NUMBER)");
    const char* rows[] = {"(1, 'b', 4)", "(1, 'a', 2)", "(1, 'b', 1)", "(1, 'c', NULL)", "(1, 'a', 5)",
                          "(1, NULL, 0)", "(1, 'c', 3)", "(2, 'x', 7)", "(3, NULL, 1)"};
    for (const char* r : rows) db.run(std::string("INSERT INTO t.v (grupo, item, chave) VALUES ") + r);
}

TEST(Listagg, DistinctListsEachValueOnce) {
    OracleDb db;
    fillValues(db);
    const std::string g1 = " from t.v where grupo = 1";
    runQueryCases(db, {
        {"all values, NULL key last", "select listagg(item, ',') within group (order by chave)" + g1,
         {"b,a,c,b,a,c"}},
        {"distinct, in the order of each value's first key",
         "select listagg(distinct item, ',') within group (order by chave)" + g1, {"b,a,c"}},
        {"distinct descending: the NULL key first",
         "select listagg(distinct item, ',') within group (order by chave desc)" + g1, {"c,a,b"}},
        {"distinct descending, NULLs last",
         "select listagg(distinct item, ',') within group (order by chave desc nulls last)" + g1, {"a,b,c"}},
        {"distinct ordered by the value", "select listagg(distinct item, ',') within group (order by item desc)" + g1,
         {"c,b,a"}},
        {"ALL is the default", "select listagg(all item, ',') within group (order by item)" + g1, {"a,a,b,b,c,c"}},
        {"ties broken by a second key", "select listagg(item, ',') within group (order by mod(chave, 2), item)" + g1,
         {"a,b,a,b,c,c"}},
        {"numbers equal as numbers",
         "select listagg(distinct x, ';') within group (order by x) from (select 1 x from dual union all "
         "select 1.0 from dual union all select 4 / 4 from dual union all select 0.5 from dual)",
         {",5;1"}},
        {"only NULL values give NULL",
         "select nvl(listagg(distinct item, ',') within group (order by chave), 'nada') from t.v where grupo = 3",
         {"nada"}},
        {"per group", "select grupo, listagg(distinct item, '+') within group (order by item) from t.v "
                      "group by grupo order by grupo",
         {"1|a+b+c", "2|x", "3|NULL"}},
    });
}

TEST(Listagg, OverAPartitionGivesEveryRowItsList) {
    OracleDb db;
    fillValues(db);
    runQueryCases(db, {
        {"every row its partition's list",
         "select grupo, chave, listagg(item, ',') within group (order by chave) over (partition by grupo) from t.v "
         "order by grupo, chave",
         {"1|0|b,a,c,b,a,c", "1|1|b,a,c,b,a,c", "1|2|b,a,c,b,a,c", "1|3|b,a,c,b,a,c", "1|4|b,a,c,b,a,c",
          "1|5|b,a,c,b,a,c", "1|NULL|b,a,c,b,a,c", "2|7|x", "3|1|NULL"}},
        {"distinct over a partition",
         "select distinct grupo, listagg(distinct item, ',') within group (order by chave desc) "
         "over (partition by grupo) from t.v order by grupo",
         {"1|c,a,b", "2|x", "3|NULL"}},
        {"OVER () takes all rows",
         "select count(*), min(l), max(l) from (select listagg(distinct item, '') within group (order by item) "
         "over () l from t.v)",
         {"9|abcx|abcx"}},
        {"partitions of one row each",
         "select chave, listagg(item, ',') within group (order by item) over (partition by chave) from t.v "
         "where grupo = 1 order by chave",
         {"0|NULL", "1|b", "2|a", "3|c", "4|b", "5|a", "NULL|c"}},
        {"no rows, no partitions",
         "select listagg(item, ',') within group (order by chave) over (partition by grupo) from t.v where grupo = 9",
         {}},
        {"over the groups of a query", "select grupo, listagg(max(item), ',') within group (order by grupo) over () "
                                       "from t.v group by grupo order by grupo",
         {"1|c,x", "2|c,x", "3|c,x"}},
    });
    expectError(db, "select listagg(item) within group (order by chave) over (partition by grupo order by chave) "
                    "from t.v",
                "ORA-30487");
    expectError(db, "select listagg(distinct item) within group (order by chave) over (order by chave) from t.v",
                "ORA-30487");
    // A frame orders too, whatever stands before it; other functions' frames are not translated.
    expectError(db, "select listagg(item) within group (order by chave) over (partition by grupo rows "
                    "between unbounded preceding and current row) from t.v",
                "ORA-30487");
    expectError(db, "select listagg(item) within group (order by chave) over (order by chave range unbounded "
                    "preceding) from t.v",
                "ORA-30487");
    expectError(db, "select count(item) over (partition by grupo rows unbounded preceding) from t.v",
                "unsupported construct: window frame clause");
}

TEST(Listagg, TheLimitOf4000BytesHoldsForTheList) {
    OracleDb db;
    fillValues(db);
    const std::string g1 = " from t.v where grupo = 1";
    runQueryCases(db, {
        {"duplicates are not counted",
         "select length(listagg(distinct rpad(item, 1332, '*'), ',') within group (order by chave))" + g1,
         {"3998"}},
        {"exactly 4000 bytes", "select length(listagg(distinct rpad(item, decode(item, 'a', 2000, 1999), '*'), ',') "
                               "within group (order by chave)) from t.v where item in ('a', 'b')",
         {"4000"}},
        {"over a partition",
         "select distinct length(listagg(distinct rpad(item, 1332, '*'), ',') within group (order by chave) "
         "over (partition by grupo))" + g1,
         {"3998"}},
    });
    expectError(db, "select listagg(rpad(item, 1332, '*'), ',') within group (order by chave)" + g1, "ORA-01489");
    expectError(db, "select listagg(distinct rpad(item, 2000, '*'), ',') within group (order by chave) "
                    "from t.v where item in ('a', 'b')",
                "ORA-01489");
    expectError(db, "select listagg(rpad(item, 1332, '*'), ',') within group (order by chave) "
                    "over (partition by grupo) from t.v",
                "ORA-01489");
}

}  // namespace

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

}  // namespace

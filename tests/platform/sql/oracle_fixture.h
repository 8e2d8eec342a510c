#pragma once
// A real SQLite connection speaking Oracle through the translator and the
// Oracle run-time functions, for the tests of this layer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sql/oracle_runtime.h"
#include "sql/translator.h"

namespace sqltest {

struct Bind {
    enum Kind { Null, Number, Text, Date } kind = Null;
    double number = 0;
    std::string text;
    static Bind num(double v) { return {Number, v, {}}; }
    static Bind str(std::string v) { return {Text, 0, std::move(v)}; }
    static Bind date(double days) { return {Date, days, {}}; }
};
using Binds = std::map<std::string, Bind>;  // names as written, any case

// Result of a query: column names and rows, each row its values joined by
// "|", NULL as "NULL", numbers as printf's %.10g in the "C" locale, DATE columns as DD/MM/YYYY[ HH24:MI:SS].
struct Result {
    std::vector<std::string> names;
    std::vector<sql::ColumnType> types;
    std::vector<std::string> rows;

    // The rows with only the named columns, in the order given.
    std::vector<std::string> project(const std::vector<std::string>& columns) const;
};

class OracleDb {
public:
    explicit OracleDb(const std::string& path = ":memory:");
    ~OracleDb();
    OracleDb(const OracleDb&) = delete;
    OracleDb& operator=(const OracleDb&) = delete;

    // Runs every statement of the text; the rows of the last one that
    // returns rows are the result.
    Result run(const std::string& oracle, const Binds& binds = {});
    std::vector<std::string> rows(const std::string& oracle, const Binds& binds = {}) {
        return run(oracle, binds).rows;
    }

    sqlite3* db = nullptr;
    sql::Session session;
    sql::Translator translator;
    // Binds (upper-cased names) typed as NUMBER for the translator, as the
    // database layer types the numbers it binds.
    std::set<std::string> numberBinds;
};

// One row of a table test: a query and the rows it must give.
struct QueryCase {
    const char* what;
    std::string oracle;
    std::vector<std::string> expected;
    Binds binds = {};
};

// Runs each case on db; a wrong result or an error fails the test under the
// case's name and text, and the next case still runs.
void runQueryCases(OracleDb& db, const std::vector<QueryCase>& cases);

// Two databases filled alike, one translating with the plan rewrites and one
// plainly: for the tests that hold a rewrite to the plain translation.
class RewrittenAndPlain : public ::testing::Test {
protected:
    void SetUp() override {
        for (OracleDb* db : {&rewritten, &plain}) fill(*db);
        plain.translator.setPlanRewrites(false);
    }
    virtual void fill(OracleDb& db) = 0;
    // The text the rewritten database runs for the statement.
    std::string rewrittenSql(const std::string& oracle) {
        return rewritten.translator.translate(oracle)->statements.back().sql;
    }

    OracleDb rewritten, plain;
};

// The same headings, kinds and rows from both databases (a rewritten and a
// plain translation, say) for the text under each set of binds.
void expectSameResults(OracleDb& mine, OracleDb& theirs, const std::string& oracle,
                       const std::vector<const Binds*>& bindSets);

// 16/12/2026 10:30:00, the fixed SYSDATE of the tests.
double testNow();
double day(int y, int m, int d);

// The binds :de and :ate of a period: January 2024, and January 2023, a
// month without rows in the fixtures of the plan rewrites.
inline const Binds kJanuary = {{"de", Bind::date(day(2024, 1, 1))}, {"ate", Bind::date(day(2024, 1, 31))}};
inline const Binds kNoDays = {{"de", Bind::date(day(2023, 1, 1))}, {"ate", Bind::date(day(2023, 1, 31))}};

}  // namespace sqltest

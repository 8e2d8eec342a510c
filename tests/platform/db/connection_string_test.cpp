// Connection strings: quoting keeps a value one value, code never loads from
// a string's text, and no error repeats the string.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "db/connection_string.h"
#include "db/database_error.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "db/sqlite_driver.h"
#include "db_fixture.h"

namespace {

using db::ConnectionString;

// Joins driver, target and options with '|'; an option without a value shows as its bare name, an
// empty value as "name=", so the two cases stay apart.
std::string describe(const ConnectionString& c) {
    std::string out = c.driver + "|" + c.target;
    for (const auto& o : c.options) out += "|" + o.name + (o.value ? "=" + *o.value : "");
    return out;
}

// Blanks around unquoted parts are dropped, quotes keep ';' and blanks inside a value, a doubled
// quote stands for one quote, and empty segments are skipped, so "a.db;;user=;" gives one option.
TEST(ConnectionString, Parses) {
    const struct {
        const char* text;
        const char* parts;
    } cases[] = {
        {"sqlite:/data/erp.db", "sqlite|/data/erp.db"},
        {"sqlite: /data/erp.db ; user = VORLA ;create", "sqlite|/data/erp.db|user=VORLA|create"},
        {"sqlite:\"/data/a;create.db\";user=\"VOR\"\"LA\"", "sqlite|/data/a;create.db|user=VOR\"LA"},
        {"sqlite:\"\"", "sqlite|"},
        {"sqlite:a.db;;user=;", "sqlite|a.db|user="},
        {"odbc:DSN=erp;uid=x", "odbc|DSN=erp|uid=x"},
        {"sqlite:a.db;busy_timeout=\" 5 \"", "sqlite|a.db|busy_timeout= 5 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(describe(db::parseConnectionString(c.text)), c.parts);
    }
}

TEST(ConnectionString, FormatsValuesThatParseBackUnchanged) {
    // Values with ';', quotes, blanks, '=' or nothing at all, each used as both target and option
    // value, must format and parse back to the same parts.
    for (const std::string& value : std::vector<std::string>{"plain.db", "a;create", "with \"quotes\"", " blanks ", "k=v", "", ";server_library=x"}) {
        SCOPED_TRACE(value);
        const ConnectionString parts{"sqlite", value, {{"user", value}, {"create", std::nullopt}}};
        const ConnectionString back = db::parseConnectionString(db::formatConnectionString(parts));
        EXPECT_EQ(describe(back), describe(parts));
    }
}

TEST(ConnectionString, ErrorsNeverRepeatTheString) {
    // Each string is malformed in a different place; every failure must set an error that does not
    // contain the marker text.
    for (const char* text : {"s.db;password=Secret123", "sqlite:\"s.db;password=Secret123",
                             "sqlite:\"s.db\"Secret123", "sqlite:s.db;password=Secret123", "sqlite:s.db;Secret123",
                             "sqlite:s.db;=Secret123", "\"Secret123:x\""}) {
        SCOPED_TRACE(text);
        void* handle = nullptr;
        EXPECT_NE(dba_open(text, &handle), 0);
        const std::string error = dba_last_error(nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find("Secret123"), std::string::npos) << error;
    }
}

class SqliteConnectionString : public DbTest {};

TEST_F(SqliteConnectionString, PathIsOneValueAndCreatesNothingItDoesNotSay) {
    // A file name holding ';' opens when quoted.
    const std::string odd = dir_.file("a;b.db");
    // A copy of the fixture's database, named with a ';' that only quoting keeps in the path.
    std::filesystem::copy_file(path_, odd);
    void* handle = nullptr;
    ASSERT_EQ(dba_open(db::formatConnectionString({"sqlite", odd, {{"server_library", "none"}}}).c_str(), &handle), 0)
        << dba_last_error(nullptr);
    EXPECT_EQ(dba_exec(handle, "insert into produto (codigo) values (1)"), 0) << dba_last_error(handle);
    dba_close(handle);

    // ";create" inside the quoted path is part of the name: nothing is created.
    const std::string made = dir_.file("new.db");
    // The formatter quotes the whole path, so ";create" is part of the file name: opening fails
    // and neither file appears.
    EXPECT_NE(dba_open(db::formatConnectionString({"sqlite", made + ";create", {}}).c_str(), &handle), 0);
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_FALSE(std::filesystem::exists(made + ";create"));
}

TEST_F(SqliteConnectionString, ServerLibraryCanOnlyBeTurnedOff) {
    void* handle = nullptr;
    // Naming any library fails, and the error points to the environment variable instead.
    const std::string named = "sqlite:" + path_ + ";server_library=" DB_TEST_SERVER_LIBRARY;
    EXPECT_NE(dba_open(named.c_str(), &handle), 0);
    EXPECT_NE(std::string(dba_last_error(nullptr)).find("OFFAL_DB_SERVER_LIBRARY"), std::string::npos);

    db::ParamList params = database_.params();
    // The same rule applies to Database1's parameters: a named server library fails open and
    // leaves it unconnected.
    params.setValue("SERVER LIBRARY", DB_TEST_SERVER_LIBRARY);
    database_.setParams(params);
    EXPECT_THROW(database_.open(), db::EDatabaseError);
    EXPECT_FALSE(database_.connected());
}

TEST_F(SqliteConnectionString, LockedFileFailsTheConnectionAfterOneTimeout) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // Another connection holds an exclusive lock, so the open must wait its busy timeout of 1
    // second and then fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    void* handle = nullptr;
    EXPECT_NE(dba_open((connectionString() + ";busy_timeout=1").c_str(), &handle), 0);
    const std::string error = dba_last_error(nullptr);
    // rfind from position 0 tests that the error begins with the ORA-00054 code.
    EXPECT_EQ(error.rfind("ORA-00054", 0), 0u) << error;
    EXPECT_NE(error.find("locked by another program; gave up after 1 s"), std::string::npos) << error;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Free again: the catalog is whole and DATE arithmetic stays DATE.
    ASSERT_EQ(dba_open((connectionString() + ";busy_timeout=1").c_str(), &handle), 0) << dba_last_error(nullptr);
    dba_close(handle);
    // A DATE plus a number, here 1 day, must stay a DateTime field after the failed open.
    database_.execute("insert into produto (codigo, data_cadastro) values (1, to_date('01/01/2024', 'DD/MM/YYYY'))");
    db::Query q("Data_Base");
    q.setSqlText("select data_cadastro + 1 d from produto");
    q.open();
    EXPECT_EQ(q.field(0).dataType(), db::FieldType::DateTime);

    // 1 second is accepted, but -1, 3601 and a non-number are rejected with a busy timeout error.
    for (const char* bad : {";busy_timeout=-1", ";busy_timeout=3601", ";busy_timeout=x"}) {
        EXPECT_NE(dba_open((connectionString() + bad).c_str(), &handle), 0) << bad;
        EXPECT_NE(std::string(dba_last_error(nullptr)).find("busy timeout"), std::string::npos);
    }
}

TEST_F(SqliteConnectionString, PlanRewritesAreOnOrOff) {
    void* handle = nullptr;
    // The value matches on or off in any letter case; a bare name or any other word fails.
    for (const char* good : {";plan_rewrites=off", ";PLAN_REWRITES=On"}) {
        ASSERT_EQ(dba_open((connectionString() + good).c_str(), &handle), 0) << dba_last_error(nullptr);
        dba_close(handle);
    }
    for (const char* bad : {";plan_rewrites", ";plan_rewrites=no"}) {
        EXPECT_NE(dba_open((connectionString() + bad).c_str(), &handle), 0) << bad;
        EXPECT_NE(std::string(dba_last_error(nullptr)).find("plan_rewrites is on or off"), std::string::npos);
    }
}

}  // namespace

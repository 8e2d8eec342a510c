// The engine's own objects and table-valued functions are out of reach of
// the texts, and the recorded definitions of global temporary tables never
// run as more than the one CREATE they were written as, nor hide a permanent
// table.
#include <gtest/gtest.h>

#include <filesystem>

#include "oracle_fixture.h"
#include "testsupport/scratch_directory.h"

namespace {

using sqltest::OracleDb;

// Each test uses its own database file in a scratch directory. SetUp leaves one company row for
// companies() to count and a global temporary table that the recorded definitions refer to.
class InternalObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // This connection goes out of scope at the end of SetUp, before any raw sqlite3 handle
        // opens the same file.
        OracleDb setup(path_);
        setup.run("CREATE TABLE vorla_fis.empresa (codigo NUMBER)");
        setup.run("INSERT INTO vorla_fis.empresa (codigo) VALUES (1)");
        setup.run("CREATE GLOBAL TEMPORARY TABLE vorla.clausula_in (chave NUMBER) ON COMMIT PRESERVE ROWS");
    }

    // Writes the registry behind the translator's back, as an old file or
    // another program could have done.
    void record(const std::string& ddl) {
        // Bypasses OracleDb and uses the sqlite3 API directly, adding one row named 'E' with the
        // given text to oracle_temporary_tables.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "INSERT INTO oracle_temporary_tables (name, ddl) VALUES ('E', ?1)", -1, &st,
                                     nullptr),
                  SQLITE_OK);
        // SQLITE_TRANSIENT makes SQLite copy the text, so `ddl` need not outlive the statement.
        sqlite3_bind_text(st, 1, ddl.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }

    // Counts the permanent table's rows under its stored name, the schema and table joined as one
    // quoted identifier. It returns -1 when no row comes back. EXPECT is used because ASSERT
    // cannot return from a function that returns int.
    int companies() {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(path_.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(raw, "SELECT count(*) FROM \"VORLA_FIS.EMPRESA\"", -1, &st, nullptr), SQLITE_OK);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return n;
    }

    // Declared before path_, so the directory exists when path_ is initialised from it.
    testsupport::ScratchDirectory dir_;
    std::string path_ = dir_.file("internal.db");
};

TEST_F(InternalObjects, TextsCannotNameThem) {
    for (const char* text : {
             "insert into oracle_temporary_tables (\"name\",\"ddl\") values ('E','CREATE TEMP TABLE z(a)')",
             "update \"ORACLE_TEMPORARY_TABLES\" set ddl = 'x'",
             "delete main.oracle_temporary_tables",
             "select name from sqlite_master",
             "select sql from SQLITE_TEMP_MASTER",
             "select * from pragma_database_list",
             "select * from PRAGMA_TABLE_LIST",
             "select name from \"pragma_compile_options\"",
             "select * from pragma_function_list",
             "select * from pragma_module_list",
             "select * from pragma_collation_list",
             "select name, pageno from dbstat",
             "select key from json_each",
         }) {
        SCOPED_TRACE(text);
        OracleDb db(path_);
        try {
            db.run(text);
            ADD_FAILURE() << "ran";
        } catch (const sql::TranslationError& e) {
            EXPECT_NE(std::string(e.what()).find("ORA-00942"), std::string::npos) << e.what();
        }
    }
    OracleDb db(path_);
    // After every refusal, the temporary table still resolves and is empty.
    EXPECT_EQ(db.rows("select count(*) from vorla.clausula_in"), std::vector<std::string>{"0"});
}

TEST_F(InternalObjects, RecordedDefinitionRunsAsOneCreateOrNotAtAll) {
    const std::string attached = dir_.file("attached.db");
    for (const std::string& ddl : std::vector<std::string>{
             "CREATE TEMP TABLE IF NOT EXISTS z(a); DELETE FROM \"VORLA_FIS.EMPRESA\"",
             "DELETE FROM \"VORLA_FIS.EMPRESA\"",
             "ATTACH '" + attached + "' AS other",
             "CREATE TEMP TABLE IF NOT EXISTS z AS SELECT codigo FROM \"VORLA_FIS.EMPRESA\"",
             "CREATE TEMP TRIGGER t AFTER INSERT ON \"VORLA.CLAUSULA_IN\" BEGIN DELETE FROM \"VORLA_FIS.EMPRESA\"; END",
             "PRAGMA main.journal_mode = OFF",
         }) {
        SCOPED_TRACE(ddl);
        // Removing the file and calling SetUp again rebuilds the fixture, so damage from one
        // definition cannot carry into the next.
        std::filesystem::remove(path_);  // a fresh file each time
        SetUp();
        record(ddl);
        try {
            // Opening a connection must fail when the registry holds anything beyond one temporary
            // CREATE.
            OracleDb db(path_);
            ADD_FAILURE() << "the connection was set up";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("not a single CREATE of a temporary object"), std::string::npos)
                << e.what();
        }
        // The company row survived, so no embedded DELETE or trigger ran.
        EXPECT_GE(companies(), 1);
        // The ATTACH never ran, since it would have created this file.
        EXPECT_FALSE(std::filesystem::exists(attached));
    }
}

// The engine looks in the temporary schema first: a private copy named like
// a permanent table would hide it, reads finding it empty and writes thrown
// away when the connection ends.
TEST_F(InternalObjects, RecordedDefinitionMayNotTakeAPermanentName) {
    for (const std::string& ddl : std::vector<std::string>{
             "CREATE TEMP TABLE \"VORLA_FIS.EMPRESA\" (codigo NUMBER)",
             "CREATE TEMP TABLE IF NOT EXISTS \"vorla_fis.empresa\" (codigo NUMBER)",
             "CREATE INDEX IF NOT EXISTS temp.\"VORLA_FIS.EMPRESA\" ON \"VORLA.CLAUSULA_IN\" (chave)",
         }) {
        SCOPED_TRACE(ddl);
        std::filesystem::remove(path_);
        SetUp();
        record(ddl);
        try {
            OracleDb db(path_);
            // If the connection opens anyway, the message reports how many companies the hidden
            // name lets it see.
            ADD_FAILURE() << "the connection was set up; it sees "
                          << db.rows("select count(*) from vorla_fis.empresa").at(0) << " companies";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("takes the name of the permanent object"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace

// The ODBC driver through unixODBC and SQLite's ODBC driver: a quick case
// that needs no server, with data sources of the test's own.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/database.h"
#include "db/database_error.h"
#include "db/query.h"
#include "odbc_test_support.h"
#include "rtl/datetime.h"
#include "testsupport/odbc_sandbox.h"
#include "testsupport/scratch_directory.h"

namespace {

using namespace odbctest;
using db::ParamType;

// The data source "erp" is written once (unixODBC reads its files once per
// process); each test names a database file of its own.
class SqliteOdbc : public ::testing::Test {
protected:
    // Runs once for the suite. If the driver library is not found it returns early and leaves
    // configured_ false, so each SetUp fails with the install hint. The data source's own Database
    // entry names none.db, and every connection string here overrides it with a file of its own.
    static void SetUpTestSuite() {
        const std::string driver = testsupport::odbcDriverLibrary("libsqlite3odbc.so");
        if (driver.empty()) return;
        testsupport::useOdbcDataSources(odbcDir_.path(), {{"erp", driver, {{"Database", odbcDir_.file("none.db")}}}});
        configured_ = true;
    }
    void SetUp() override {
        ASSERT_TRUE(configured_) << "libsqlite3odbc.so not found: install libsqliteodbc";
        // Each test opens its own connection through the "odbc:" prefix, with DSN=erp and a
        // database file in the test's own scratch directory, so no test sees another's tables.
        connection_ = db::openConnection("odbc:" + connectionString());
    }
    // Database= after DSN=erp takes the place of the DSN's none.db entry; the DRIVER cases further
    // down reuse the same suffix.
    std::string connectionString() const { return "DSN=erp;Database=" + dir_.file("erp.db"); }

    // Static so the data source files written in SetUpTestSuite stay in one directory for the
    // whole process, as unixODBC reads them only once.
    static inline testsupport::ScratchDirectory odbcDir_;
    static inline bool configured_ = false;
    // One scratch directory per test; it holds erp.db and any file a case below may ask to be
    // written.
    testsupport::ScratchDirectory dir_;
    std::unique_ptr<db::Connection> connection_;
};

// Each name's case differs between the text and its binding (:Code and "code", :name and "NAME",
// :MADE and "made"), and :code appears twice yet takes one value. The ':' inside the quoted name
// value is data, not a marker.
TEST_F(SqliteOdbc, RunsTextsUnchangedWithNamedParametersAsMarkers) {
    run(*connection_, "CREATE TABLE items (code INTEGER, name VARCHAR(40), price DOUBLE, made TIMESTAMP)");
    const rtl::DateTime made = rtl::encodeDateTime(2026, 3, 1, 8, 15, 0);
    // Three rows with price computed by the engine as code * 1.5, so code 3 gives 4.5. Code 2 gets
    // an empty name, which is bound as null.
    for (int code = 1; code <= 3; ++code)
        run(*connection_, "INSERT INTO items VALUES (:Code, :name, :code * 1.5, :MADE)",
            {param("code", ParamType::Integer, rtl::Variant::int64(code)),
             param("NAME", ParamType::String, code == 2 ? "" : "item ':" + std::to_string(code) + "'"),
             param("made", ParamType::DateTime, rtl::Variant(made))});
    // MIN bound as the float 2.0 keeps codes 2 and 3, so two rows come back in code order.
    const auto rows = rowsOf(*connection_, "SELECT code, name, price, made FROM items WHERE code >= :min ORDER BY code",
                             {param("MIN", ParamType::Float, 2.0)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toInt64(), 2);
    EXPECT_TRUE(rows[0][1].isNull()) << "an empty text is bound as null";
    // The quotes and colon inside the bound text come back exactly as they were given.
    EXPECT_EQ(rows[1][1].toString(), "item ':3'");
    EXPECT_EQ(rows[1][2].toDouble(), 4.5);
    EXPECT_EQ(rows[1][3].toDateTime(), made);
}

// FAIL() ends the test if the statement somehow succeeds, so the catch only checks the error path.
TEST_F(SqliteOdbc, ErrorCarriesTheDriversMessage) {
    try {
        run(*connection_, "SELECT * FROM no_such_table");
        FAIL() << "no error";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("no such table"), std::string::npos) << e.what();
    }
}

// Reads the same data through the components: the Database registered as "Odbc_Base" takes its
// connection string from the SERVER NAME line of its parameter text, and the Query finds that
// Database by the alias.
TEST_F(SqliteOdbc, DatabaseComponentConnectsByItsParameterList) {
    run(*connection_, "CREATE TABLE t (n INTEGER)");
    run(*connection_, "INSERT INTO t VALUES (42)");
    db::Database database("Odbc_Base", "ODBC");
    // The user and password lines are left empty because the connection string alone is enough to
    // connect.
    database.setParamsText("SERVER NAME=" + connectionString() + "\nUSER NAME=\nPASSWORD=");
    db::Query query("Odbc_Base");
    query.setSqlText("SELECT n FROM t WHERE n = :n");
    query.paramByName("n").setAsInteger(42);
    query.open();
    EXPECT_EQ(query.recordCount(), 1);
    // The field is looked up as "N" although the text names it n.
    EXPECT_EQ(query.fieldByName("N").asInteger(), 42);
    EXPECT_EQ(database.connection().driverName(), "ODBC");
}

// An unknown DSN must report "not found", and the PWD value given in the connection string must
// not appear in the message.
TEST_F(SqliteOdbc, UnknownDataSourceIsAClearErrorWithoutThePassword) {
    try {
        db::openConnection("odbc:DSN=nowhere;UID=x;PWD=secret");
        FAIL() << "no error";
    } catch (const db::EDatabaseError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("not found"), std::string::npos) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos) << "the password must not show";
    }
}

// Only a driver registered by name may open. Each case names a library by path in some form:
// plain, braced, after a DSN, as a relative Windows path, or hidden inside a braced UID. Other
// cases ask for a file DSN or a SAVEFILE. Every one must fail with a message that mentions
// odbcinst.ini or DSN and shows neither the password nor the library path.
TEST_F(SqliteOdbc, ADriverIsNamedAsRegisteredNeverByThePathOfALibrary) {
    const std::string database = ";Database=" + dir_.file("erp.db");
    // The driver registered in odbcinst.ini, by its name.
    EXPECT_NO_THROW(db::openConnection("odbc:DRIVER={erp driver}" + database));

    // The library path is found the same way as in SetUpTestSuite, so the check on each message
    // can search for exactly that text.
    const std::string library = testsupport::odbcDriverLibrary("libsqlite3odbc.so");
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"DRIVER=" + library + database, "odbcinst.ini"},
        {"driver = {" + library + "}" + database, "odbcinst.ini"},
        {"DSN=erp;DRIVER=" + library + database, "odbcinst.ini"},
        {"DRIVER=..\\lib\\odbc.dll" + database, "odbcinst.ini"},
        // Hidden in a braced value from a driver manager that reads no braces.
        {"DSN=erp;UID={x;DRIVER=" + library + "}" + database, "odbcinst.ini"},
        {"FILEDSN=" + dir_.file("erp.dsn"), "DSN"},
        {"DSN=erp;SAVEFILE=" + dir_.file("saved.dsn"), "DSN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // PWD is appended to every case so that each message can be checked for the password.
            db::openConnection("odbc:" + c.text + ";PWD=segredo");
            ADD_FAILURE() << "connected";
        } catch (const db::EDatabaseError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
            EXPECT_EQ(message.find("segredo"), std::string::npos) << "the password must not show";
            EXPECT_EQ(message.find(library), std::string::npos) << message;
        }
    }
    // The SAVEFILE case failed, and it must not have written its file either.
    EXPECT_FALSE(std::filesystem::exists(dir_.file("saved.dsn")));
}

}  // namespace

// Every connection of a database, the host's (dba_open) and a component's
// own, loads the database's server library.
#include <gtest/gtest.h>

#include <cstdlib>

#include "db/database_error.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "db_fixture.h"

namespace {

// The tests point OFFAL_DB_SERVER_LIBRARY at the test library. TearDown removes the variable so it
// does not reach later tests.
class ServerLibraryTest : public DbTest {
protected:
    void TearDown() override {
        ::unsetenv("OFFAL_DB_SERVER_LIBRARY");
        DbTest::TearDown();
    }
    // The fixture's parameters turn the library off; these tests want the default.
    void useDefaultServerLibrary() {
        // Copies the parameters, empties SERVER LIBRARY and sets them back. An empty value means
        // the default library, which these tests take from the environment variable.
        db::ParamList params = database_.params();
        params.setValue("SERVER LIBRARY", "");
        database_.setParams(params);
    }
};

// Calls the marker routine over produto, so each test first inserts a row. Opening this query on a
// closed database connects it again, which loads the library at that moment.
std::string marker() {
    db::Query q("Data_Base");
    q.setSqlText("select test_server.marker() m from produto");
    q.open();
    return q.field(0).asString();
}

TEST_F(ServerLibraryTest, OwnAndAdoptedConnectionsBothHaveIt) {
    database_.execute("insert into produto (codigo) values (1)");
    database_.close();
    useDefaultServerLibrary();
    ::setenv("OFFAL_DB_SERVER_LIBRARY", DB_TEST_SERVER_LIBRARY, 1);
    EXPECT_EQ(marker(), "server library");
    database_.close();

    // A connection opened the way the host opens one, then adopted. releaseHandle comes before
    // dba_close, so the host keeps ownership of the handle and closes it.
    void* host = nullptr;
    ASSERT_EQ(dba_open(("sqlite:" + path_).c_str(), &host), 0) << dba_last_error(nullptr);
    EXPECT_EQ(dba_exec(host, "select test_server.marker() from dual"), 0) << dba_last_error(host);
    database_.adoptHandle(host);
    EXPECT_EQ(marker(), "server library");
    database_.releaseHandle();
    dba_close(host);
}

// With the fixture's setting of none, the routine is missing even though the variable is set. A
// path to a file that does not exist makes open throw and leaves the database disconnected.
TEST_F(ServerLibraryTest, NoneLeavesItOutAndAMissingOneFailsTheConnection) {
    database_.execute("insert into produto (codigo) values (1)");
    database_.close();
    ::setenv("OFFAL_DB_SERVER_LIBRARY", DB_TEST_SERVER_LIBRARY, 1);
    EXPECT_THROW(marker(), db::EDatabaseError);  // the fixture says none
    database_.close();

    useDefaultServerLibrary();
    ::setenv("OFFAL_DB_SERVER_LIBRARY", dir_.file("missing.so").c_str(), 1);
    EXPECT_THROW(database_.open(), db::EDatabaseError);
    EXPECT_FALSE(database_.connected());
}

}  // namespace

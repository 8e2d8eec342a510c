// The database component: own connections against adopted ones, the alias
// registry, closing attached data sets, Oracle-style errors, the C interface.
#include <gtest/gtest.h>

#include "db/database_error.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "db_fixture.h"

namespace {

using DatabaseTest = DbTest;

// The query opens the component itself, so afterConnect fires once and its inserted row is visible
// to that same query; adopting a host handle must not fire it again, and releasing must leave the
// host's connection usable.
TEST_F(DatabaseTest, OpeningAQueryConnectsAndRunsAfterConnectOnlyOnOwnConnections) {
    int connects = 0;
    database_.afterConnect = [&](db::Database& d) {
        ++connects;
        d.execute("insert into produto (codigo, descricao) values (99, 'FROM AFTER CONNECT')");
    };
    // The alias is written in capitals while the fixture registered "Data_Base", which works
    // because alias lookup ignores case.
    db::Query q("DATA_BASE");
    q.setSqlText("select descricao from produto where codigo = 99");
    q.open();  // connects the component first
    EXPECT_TRUE(database_.connected());
    EXPECT_FALSE(database_.handleAdopted());
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(q.field(0).asString(), "FROM AFTER CONNECT");

    // A second connection opened through the C interface on the same file; the host owns it and
    // closes it at the end.
    void* host = nullptr;
    ASSERT_EQ(dba_open(connectionString().c_str(), &host), 0);
    database_.adoptHandle(host);
    EXPECT_FALSE(q.active());  // adopting closed the component's data sets
    EXPECT_TRUE(database_.handleAdopted());
    q.open();
    EXPECT_EQ(connects, 1);  // no event on adoption

    // Releasing drops the component's use of the handle and closes its data sets, but the handle
    // stays open for the host.
    database_.releaseHandle();
    EXPECT_FALSE(database_.connected());
    EXPECT_FALSE(q.active());
    // The host's connection still works after the release.
    EXPECT_EQ(dba_exec(host, "delete from produto where codigo = 99"), 0) << dba_last_error(host);
    dba_close(host);
}

TEST_F(DatabaseTest, ParameterListChangesOnlyWhileDisconnected) {
    database_.open();
    // While connected, changing the parameter text throws EDatabaseError and leaves the old values
    // in place.
    EXPECT_THROW(database_.setParamsText("SERVER NAME=other.db"), db::EDatabaseError);
    EXPECT_EQ(database_.params().valueOr("SERVER NAME", ""), path_);  // reading is always allowed
    database_.close();
    // Lines separated by CRLF give three entries, and keys match without regard to case, as the
    // lower-case lookup of DEFAULT COMPANY shows.
    database_.setParamsText("SERVER NAME=" + path_ + "\r\nSERVER LIBRARY=none\r\nDEFAULT COMPANY=7\r\n");
    EXPECT_EQ(database_.params().lines().size(), 3u);
    EXPECT_EQ(database_.params().valueOr("default company", "1"), "7");
    EXPECT_FALSE(database_.params().value("LANGUAGE").has_value());
    // Empty text clears every line.
    database_.setParamsText("");
    EXPECT_TRUE(database_.params().lines().empty());
}

TEST_F(DatabaseTest, CloseClosesEveryAttachedDataSet) {
    // Two spellings of the same alias attach both queries to database_, which is why it then
    // reports two data sets.
    db::Query a("Data_Base"), b("data_base");
    a.setSqlText("select 1 x from produto");
    b.setSqlText("select 2 y from produto");
    a.open();
    b.open();
    EXPECT_EQ(database_.dataSets().size(), 2u);
    database_.close();
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(b.active());
    EXPECT_FALSE(database_.connected());
}

TEST_F(DatabaseTest, AliasesAreFoundWithoutRegardToCase) {
    EXPECT_EQ(db::findDatabase("dAtA_bAsE"), &database_);
    EXPECT_EQ(db::findDatabase("other"), nullptr);
    db::Query q("other");
    q.setSqlText("select 1 x from produto");
    // Opening a query whose alias has no registered component throws instead of returning quietly.
    EXPECT_THROW(q.open(), db::EDatabaseError);
}

TEST_F(DatabaseTest, EngineErrorsCarryOracleCodes) {
    // Seeds codigo 1 so that repeating this insert in the first case breaks the primary key.
    database_.execute("insert into produto (codigo) values (1)");
    struct Case {
        const char* statement;
        int code;
        const char* prefix;
    };
    const Case cases[] = {
        {"insert into produto (codigo) values (1)", db::ora::kUniqueConstraint, "ORA-00001: unique constraint"},
        {"select * from nao_existe", db::ora::kTableDoesNotExist, "ORA-00942: table or view does not exist"},
        {"select coluna_errada from produto", db::ora::kInvalidIdentifier, "ORA-00904: \"COLUNA_ERRADA\""},
        {"select to_number('doze') from produto", db::ora::kInvalidNumber, "ORA-01722: invalid number"},
    };
    for (const auto& c : cases) {
        db::Query q("Data_Base");
        q.setSqlText(c.statement);
        try {
            q.execSql();
            // Reaching this line means execSql did not throw, which fails every case.
            ADD_FAILURE() << c.statement;
        } catch (const db::EDatabaseError& e) {
            EXPECT_EQ(e.code(), c.code) << c.statement;
            // rfind(prefix, 0) returns 0 only when the message starts with the prefix.
            EXPECT_EQ(std::string(e.what()).rfind(c.prefix, 0), 0u) << e.what();
            EXPECT_STREQ(e.className(), "EDatabaseError");
        }
    }
}

// The C functions report failure as a nonzero return and leave the text in dba_last_error instead
// of throwing.
TEST_F(DatabaseTest, CInterfaceReportsFailuresWithoutThrowing) {
    void* handle = reinterpret_cast<void*>(1);
    EXPECT_NE(dba_open(("sqlite:" + dir_.file("missing.db")).c_str(), &handle), 0);
    EXPECT_EQ(handle, nullptr);
    // An open that failed has no handle, so its error is read with a null one.
    EXPECT_NE(std::string(dba_last_error(nullptr)).find("ORA-12154"), std::string::npos);
    EXPECT_NE(dba_open("nodriver", &handle), 0);
    EXPECT_NE(dba_open("sqlite:x.db;bogus=1", &handle), 0);

    ASSERT_EQ(dba_open(connectionString().c_str(), &handle), 0);
    EXPECT_EQ(dba_exec(handle, "insert into produto (codigo) values (5)"), 0);
    // A successful call leaves the handle's last error empty.
    EXPECT_STREQ(dba_last_error(handle), "");
    EXPECT_NE(dba_exec(handle, "insert into produto (codigo) values (5)"), 0);
    EXPECT_EQ(std::string(dba_last_error(handle)).rfind("ORA-00001", 0), 0u);
    dba_close(handle);

    int marker = 0;
    // A pointer that did not come from dba_open is refused both by dba_exec and by adoptHandle.
    EXPECT_NE(dba_exec(&marker, "select 1"), 0);  // not a handle of ours
    EXPECT_THROW(database_.adoptHandle(&marker), db::EDatabaseError);
}

}  // namespace

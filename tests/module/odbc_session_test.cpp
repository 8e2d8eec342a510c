// The host's session and the module over ODBC, on a PostgreSQL server the
// test starts: the host opens its connection through the C interface with an
// ODBC connection string and writes the session rows; DBSync adopts that
// handle and the shared routines run over it, their texts sent unchanged.
// The tables are the few the routines need, made in PostgreSQL; statements
// only Oracle accepts (DELETE without FROM, PL/SQL blocks) reach the server
// as written and come back with its own error.
#include <gtest/gtest.h>

#include <memory>

#include "data/data_module.h"
#include "data/shared_routines.h"
#include "db/database_error.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "module/lifecycle.h"
#include "rtl/datetime.h"
#include "testsupport/odbc_sandbox.h"
#include "testsupport/postgres_server.h"
#include "testsupport/scratch_directory.h"
#include "ui/dialogs.h"

namespace {

const char* const kSchema[] = {
    "CREATE SCHEMA vorla",
    "CREATE SCHEMA vorla_fis",
    "CREATE SCHEMA vorla_pcp",
    "CREATE TABLE vorla.vorla_session (name varchar(100), c_value varchar(4000), n_value numeric)",
    "CREATE TABLE vorla.clausula_in (chave integer, numero numeric, caracter varchar(4000), data timestamp)",
    "CREATE TABLE vorla_fis.empresa (codigo_empresa numeric PRIMARY KEY, razao_social varchar(100))",
    "CREATE TABLE vorla_pcp.tabela_pcp_mae (id_tabela_pcp_mae numeric PRIMARY KEY, descricao varchar(100))",
    // Oracle's one-row table, with the server clock as a column.
    "CREATE VIEW dual AS SELECT 'X'::varchar(1) AS dummy, localtimestamp(0) AS sysdate",
    "INSERT INTO vorla_fis.empresa VALUES (7, 'Frigorífico São João')",
    "INSERT INTO vorla_pcp.tabela_pcp_mae VALUES (5, 'OP mãe cinco')",
};

class ModuleOverOdbc : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string binaries = testsupport::PostgresServer::binaryDirectory();
        if (binaries.empty()) return;
        server_ = std::make_unique<testsupport::PostgresServer>(binaries);
        // psqlodbc sends parameters inside the text, so a text bound for a
        // number column converts as Oracle converts it.
        testsupport::useOdbcDataSources(odbcDir_.path(), {{"erp",
                                                           testsupport::odbcDriverLibrary("psqlodbcw.so"),
                                                           {{"Servername", server_->socketDirectory()},
                                                            {"Port", std::to_string(server_->port())},
                                                            {"Database", testsupport::PostgresServer::kDatabase},
                                                            {"UseServerSidePrepare", "0"}}}});
        void* handle = nullptr;
        ASSERT_EQ(dba_open(kConnection, &handle), 0) << dba_last_error(nullptr);
        for (const char* statement : kSchema) ASSERT_EQ(dba_exec(handle, statement), 0) << dba_last_error(handle);
        dba_close(handle);
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (!server_) GTEST_SKIP() << "PostgreSQL server binaries (initdb, postgres) not found";
        data::DeploymentSettings settings{"erp", "postgres", "", "ROLEPW1", "ODBC"};
        module::load({dialogs_, data::TDataModule_Library::Options{settings, odbcDir_.path()}});
        ASSERT_EQ(dba_open(kConnection, &handle_), 0) << dba_last_error(nullptr);
    }
    void TearDown() override {
        if (!server_) return;
        module::release();
        dba_close(handle_);
    }

    void hostExec(const std::string& statement) {
        ASSERT_EQ(dba_exec(handle_, statement.c_str()), 0) << dba_last_error(handle_);
    }
    int sessionRows() {
        db::Query q("Data_Base");
        q.setSqlText("select count(*) AS n from vorla.vorla_session");
        q.open();
        return q.field(0).asInteger();
    }

    static constexpr const char* kConnection = "odbc:DSN=erp;UID=postgres";
    static inline std::unique_ptr<testsupport::PostgresServer> server_;
    static inline testsupport::ScratchDirectory odbcDir_;
    std::shared_ptr<ui::RecordingPresenter> dialogs_ = std::make_shared<ui::RecordingPresenter>();
    void* handle_ = nullptr;
};

TEST_F(ModuleOverOdbc, DBSyncAdoptsTheHostsHandleAndTheRoutinesRunOverIt) {
    hostExec("DELETE FROM vorla.vorla_session");
    hostExec("INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 2)");
    hostExec("INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES ('*BDE*USER NAME', 'VORLA', 1)");

    // The rows are read over the host's connection; the Oracle "delete
    // vorla.vorla_session where ..." reaches PostgreSQL as written.
    try {
        module::attach(handle_);
        FAIL() << "PostgreSQL took a DELETE without FROM";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos) << e.what();
    }
    db::Database& database = data::DataModule_Library->Database1;
    ASSERT_TRUE(database.handleAdopted());
    EXPECT_EQ(database.connection().driverName(), "ODBC");
    EXPECT_EQ(sessionRows(), 2) << "a failed delete loses nothing";

    EXPECT_EQ(data::NomeEmpresa(7), "FRIGORíFICO SãO JOãO");
    EXPECT_EQ(data::NomeEmpresa(8), "");
    EXPECT_EQ(data::ConsultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE", "", 5).toString(),
              "OP mãe cinco");
    EXPECT_TRUE(data::ConsultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE", "", 6).isNull());
    EXPECT_NEAR(data::DataHoraServidor().days, rtl::now().days, 1.0 / 24);
    hostExec("DELETE FROM vorla.clausula_in");
    data::GravaClausulaIn(1, rtl::Variant(1234.0));
    data::GravaClausulaIn(1, rtl::Variant::byte(0));
    db::Query staged("Data_Base");
    staged.setSqlText("SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO");
    staged.open();
    ASSERT_EQ(staged.recordCount(), 2);
    EXPECT_EQ(staged.fieldByName("NUMERO").asFloat(), 0.0);
    staged.next();
    EXPECT_EQ(staged.fieldByName("NUMERO").asFloat(), 1234.0);
}

TEST_F(ModuleOverOdbc, OwnConnectionGoesThroughOdbcWhenTheSettingsSaySo) {
    // No handle adopted: the first query connects Database1 by its stored
    // parameters, and the connect handler's role statement goes as written.
    db::Database& database = data::DataModule_Library->Database1;
    EXPECT_EQ(database.driverName(), "ODBC");
    try {
        data::NomeEmpresa(7);
        FAIL() << "PostgreSQL took Oracle's SET ROLE ... IDENTIFIED BY";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("IDENTIFIED"), std::string::npos) << e.what();
    }
    ASSERT_TRUE(database.connected());
    EXPECT_FALSE(database.handleAdopted());
    EXPECT_EQ(database.connection().driverName(), "ODBC");
}

}  // namespace

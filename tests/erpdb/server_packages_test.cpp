// The ERP's database-side packages, reached the way the module reaches them:
// queries on a database component whose connection loads the server library.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>

#include "db/database.h"
#include "db/database_error.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "db/sqlite_driver.h"
#include "erpdb/database_file.h"
#include "rtl/format_settings.h"
#include "sample_database.h"
#include "testsupport/scratch_directory.h"
#include "testsupport/format_settings.h"

namespace {

class ServerPackages : public ::testing::Test {
protected:
    // Each test gets a new file with the schema only and no seeded rows. The role variables are
    // cleared so every test starts with no password set.
    void SetUp() override {
        auto connection = erpdb::openDatabase(path_, true);
        erpdb::createSchema(*connection);
        database_.setParamsText("SERVER NAME=" + path_);
        ::unsetenv("ERPDB_ROLE_PASSWORD_VORLA_USER");
        ::unsetenv("ERPDB_CONFIG");
    }
    void TearDown() override {
        database_.close();
        ::unsetenv("ERPDB_ROLE_PASSWORD_VORLA_USER");
    }
    // Returns the first column of the first row as text; a null reads as "".
    std::string scalar(const std::string& text) {
        db::Query q("Data_Base");
        q.setSqlText(text);
        q.open();
        return q.field(0).asString();
    }
    void run(const std::string& text) {
        db::Query q("Data_Base");
        q.setSqlText(text);
        q.execSql();
    }
    // Returns the code of the database error the statement raises, or 0 when it runs.
    int errorCode(const std::string& text) {
        try {
            run(text);
        } catch (const db::EDatabaseError& e) {
            return e.code();
        }
        return 0;
    }

    testsupport::ScratchDirectory scratch_;
    std::string dir_ = scratch_.path();
    std::string path_ = scratch_.file("erp.db");
    db::Database database_{"Data_Base"};  // driver "ORACLE": the embedded default
};

TEST_F(ServerPackages, CompanyIsKeptPerSession) {
    // A session that has not set a company reads it as null, which scalar shows as "".
    EXPECT_EQ(scalar("select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual"), "");
    db::Query set("Data_Base");
    set.setSqlText("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;");
    set.paramByName("empresa").setAsFloat(7);
    set.execSql();
    EXPECT_EQ(scalar("select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual"), "7");

    // A second component on the same file is a separate session and still sees null after the
    // first session set 7.
    db::Database other("Other");
    other.setParamsText("SERVER NAME=" + path_);
    db::Query q("Other");
    q.setSqlText("select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual");
    q.open();
    EXPECT_TRUE(q.field(0).isNull());  // another session has its own company
}

TEST_F(ServerPackages, RolePasswordComesFromTheDeploymentSettings) {
    // With no password configured, even a password that matches a later setting is rejected.
    EXPECT_EQ(errorCode("SET ROLE VORLA_USER IDENTIFIED BY SECRET1"), db::ora::kInvalidRolePassword);  // none set

    ::setenv("ERPDB_ROLE_PASSWORD_VORLA_USER", "SECRET1", 1);
    EXPECT_EQ(errorCode("SET ROLE VORLA_USER IDENTIFIED BY SECRET1"), 0);
    EXPECT_EQ(errorCode("SET ROLE VORLA_USER IDENTIFIED BY SECRET2"), db::ora::kInvalidRolePassword);
    // A role with no password configured is reported as not granted, not as a wrong password.
    EXPECT_EQ(errorCode("SET ROLE OUTRO_PAPEL IDENTIFIED BY SECRET1"), db::ora::kRoleNotGranted);
    ::unsetenv("ERPDB_ROLE_PASSWORD_VORLA_USER");

    // Once the environment variable is removed, the password is read from erpdb.conf written
    // beside the database file.
    std::ofstream(dir_ + "/erpdb.conf") << "# deployment\nrole.VORLA_USER.password=FROMFILE9\n";
    EXPECT_EQ(errorCode("SET ROLE VORLA_USER IDENTIFIED BY FROMFILE9"), 0);
    try {
        run("SET ROLE VORLA_USER IDENTIFIED BY WRONG");
        FAIL();
    } catch (const db::EDatabaseError& e) {
        const std::string message = e.what();
        // Neither the configured password nor the wrong one may appear in the error text.
        EXPECT_EQ(message.find("FROMFILE9"), std::string::npos);  // never echoed
        EXPECT_EQ(message.find("WRONG"), std::string::npos);
    }
}

TEST_F(ServerPackages, SessionsStartWithTheProductLinesNationalLanguageSettings) {
    const testsupport::ScopedFormatSettings brazilian;
    // A session starts with day/month dates and a decimal comma, so '05/01/2024' is read day first
    // and '1,5' times 2 gives 3.
    EXPECT_EQ(scalar("select to_char(to_date('05/01/2024'), 'YYYY-MM-DD') d from dual"), "2024-01-05");
    EXPECT_EQ(scalar("select to_number('1,5') * 2 n from dual"), "3");
    run("BEGIN VORLA.SET_NLS_PARAMETERS; END;");
}

TEST_F(ServerPackages, StagingRowsArePrivateToTheSession) {
    run("INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 1 , 10 )");
    EXPECT_EQ(scalar("select count(*) from vorla.clausula_in where chave = 1"), "1");

    void* host = nullptr;
    // A raw handle opened through dba_open and adopted by a second component is a separate
    // session, so the row inserted above is not visible to it.
    ASSERT_EQ(dba_open(("sqlite:" + path_).c_str(), &host), 0) << dba_last_error(nullptr);
    db::Database other("Other");
    other.adoptHandle(host);
    db::Query q("Other");
    q.setSqlText("select count(*) n from vorla.clausula_in");
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
    // The handle is released from the component before dba_close closes it.
    other.releaseHandle();
    dba_close(host);
}

// Known codes are mapped to Portuguese text. A user error keeps its own text without the code and
// the ORA-06512 line. Text with no known code is returned unchanged, and empty input gives null.
TEST_F(ServerPackages, ReadableMessagesForErrorTexts) {
    struct Case {
        const char* technical;
        const char* readable;
    };
    const Case cases[] = {
        {"ORA-00001: unique constraint (VORLA.X_PK) violated", "Registro já cadastrado: a chave informada já existe."},
        {"ORA-00942: table or view does not exist", "Tabela ou visão inexistente, ou sem permissão de acesso."},
        {"ORA-01722: invalid number", "Número inválido."},
        {"ORA-20101: Lote já cancelado.\nORA-06512: at line 3", "Lote já cancelado."},
        {"Erro sem código", "Erro sem código"},
        {"ORA-99999: desconhecido", "ORA-99999: desconhecido"},
    };
    db::Query q("Data_Base");
    q.setSqlText("select vorla.pkg_erro.mensagem_erro(:1) mensagem from dual");
    for (const auto& c : cases) {
        // The query is closed before each new parameter value and opened again.
        q.close();
        q.paramByName("1").setAsString(c.technical);
        q.open();
        EXPECT_EQ(q.fieldByName("mensagem").asString(), c.readable) << c.technical;
    }
    q.close();
    q.paramByName("1").setAsString("");
    q.open();
    EXPECT_TRUE(q.fieldByName("mensagem").isNull());
}

// registra_inconsistencia only holds entries until grava_inconsistencia writes them. Ordering by
// date puts the entry dated one day earlier first.
TEST_F(ServerPackages, AccountingInconsistenciesAreRecordedAndReset) {
    run("BEGIN VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, to_date('04/03/2024'), 55, "
        "'NF ENTRADA', '000123', 'Conta contábil não informada'); END;");
    run("BEGIN VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, to_date('03/03/2024'), 56, "
        "'NF SAIDA', '000124', 'Centro de custo inativo'); END;");
    run("BEGIN  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");

    db::Query q("Data_Base");
    q.setSql({"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao",
              "  from vorla_fis.inconsistencia_contabilizacao i", "order by i.data,", "         i.especie"});
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("ESPECIE").asString(), "NF SAIDA");
    EXPECT_EQ(q.fieldByName("DATA").dataType(), db::FieldType::DateTime);
    EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "Centro de custo inativo");

    // zera_inconsistencia clears the pending entries and the DELETE empties the table, so the
    // following grava_inconsistencia has nothing to write.
    run("BEGIN  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    q.close();
    q.open();
    EXPECT_TRUE(q.isEmpty());
    run("BEGIN  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");  // nothing pending
    q.close();
    q.open();
    EXPECT_TRUE(q.isEmpty());
}

// The view lists only the current user's companies: two for VORLA, and only company 2 once
// connected as relatorio.
TEST_F(ServerPackages, PermittedCompaniesFollowTheDatabaseUser) {
    run("insert into vorla.usuario_empresa (usuario, codigo_empresa) values ('VORLA', 1)");
    run("insert into vorla.usuario_empresa (usuario, codigo_empresa) values ('VORLA', 2)");
    run("insert into vorla.usuario_empresa (usuario, codigo_empresa) values ('RELATORIO', 2)");
    EXPECT_EQ(scalar("select count(*) from vorla.empresas_permitidas"), "2");
    // Closing makes the next query reconnect with the new user name, which user then returns in
    // upper case.
    database_.close();
    database_.setParamsText("SERVER NAME=" + path_ + "\nUSER NAME=relatorio");
    EXPECT_EQ(scalar("select max(codigo_empresa) || user from vorla.empresas_permitidas"), "2RELATORIO");
}

// SQLite unloads the library again when its entry point fails, here on a bare
// connection that lacks the translator's runtime the session settings need. A
// routine left registered would then run, and be freed on closing, by code no
// longer mapped.
TEST(ServerLibrary, AFailedLoadLeavesNoRoutineBehind) {
    const std::string library = db::defaultServerLibrary();
    ASSERT_FALSE(library.empty()) << "liberpdb_server.so is not beside libdb.so";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    char* error = nullptr;
    // The load must fail, and the error must name oracle_set_nls, the entry point's failing step.
    EXPECT_EQ(sqlite3_load_extension(db, library.c_str(), nullptr, &error), SQLITE_ERROR);
    EXPECT_NE(std::string(error ? error : "").find("oracle_set_nls"), std::string::npos) << (error ? error : "");
    sqlite3_free(error);
    // After the failed load, neither the library's own function nor a package routine may be
    // callable.
    for (const char* call : {"SELECT db_server_routines()", "SELECT vorla__pkg_vorla__get_empresa()"}) {
        SCOPED_TRACE(call);
        error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, call, nullptr, nullptr, &error), SQLITE_ERROR);
        EXPECT_NE(std::string(error ? error : "").find("no such function"), std::string::npos);
        sqlite3_free(error);
    }
    // Closing must succeed with no routine from the unloaded library still registered.
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
}

}  // namespace

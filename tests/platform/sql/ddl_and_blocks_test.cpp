// Oracle DDL for the ERP schema script, DML forms, anonymous blocks, package
// routine calls and SET ROLE.
#include <gtest/gtest.h>

#include "oracle_fixture.h"
#include "testsupport/scratch_directory.h"

namespace {

using sqltest::Bind;
using sqltest::OracleDb;

TEST(OracleDdl, CreateTableKeepsConstraintsDefaultsAndTypes) {
    OracleDb db;
    // The table declares NOT NULL, DEFAULT values, a CHAR size and a named primary key, and each
    // of these is tested by the inserts below.
    db.run("CREATE TABLE vorla_pcp.grupo (\n"
           "  id_grupo NUMBER(10) NOT NULL,\n"
           "  codigo_grupo NUMBER(6,2),\n"
           "  descricao VARCHAR2(60 CHAR) DEFAULT 'SEM' NOT NULL,\n"
           "  tipo_grupo CHAR(1) DEFAULT 'P',\n"
           "  criado DATE DEFAULT SYSDATE,\n"
           "  CONSTRAINT grupo_pk PRIMARY KEY (id_grupo)\n"
           ")");
    db.run("CREATE TABLE vorla.simples (id NUMBER PRIMARY KEY, nome VARCHAR2(10))");
    db.run("INSERT INTO vorla_pcp.grupo (id_grupo, codigo_grupo) VALUES (1, 10.5)");
    // descricao and tipo_grupo take their defaults, and criado takes SYSDATE, which this fixture
    // gives as 16/12/2026 10:30:00.
    EXPECT_EQ(db.rows("select id_grupo, codigo_grupo, descricao, tipo_grupo, criado from vorla_pcp.grupo"),
              std::vector<std::string>{"1|10.5|SEM|P|16/12/2026 10:30:00"});
    // A repeated id_grupo breaks the primary key.
    EXPECT_THROW(db.run("INSERT INTO vorla_pcp.grupo (id_grupo) VALUES (1)"), std::runtime_error);
    // Leaving out id_grupo breaks its NOT NULL.
    EXPECT_THROW(db.run("INSERT INTO vorla_pcp.grupo (codigo_grupo) VALUES (2)"), std::runtime_error);
    // Written as Oracle writes them: rounded to the scale, checked against the sizes.
    db.run("INSERT INTO vorla_pcp.grupo (id_grupo, codigo_grupo, descricao) VALUES (2.4, 1.005, 'Miúdos')");
    // NUMBER(10) rounds 2.4 to 2, and NUMBER(6,2) rounds 1.005 to 1.01.
    EXPECT_EQ(db.rows("select id_grupo, codigo_grupo from vorla_pcp.grupo where descricao = 'Miúdos'"),
              std::vector<std::string>{"2|1.01"});
    // 1.01 * 10 = 10.1 still fits NUMBER(6,2).
    db.run("UPDATE vorla_pcp.grupo SET codigo_grupo = codigo_grupo * 10 WHERE id_grupo = 2");
    // 12345 needs five integer digits, but precision 6 with scale 2 leaves room for four.
    EXPECT_THROW(db.run("UPDATE vorla_pcp.grupo SET codigo_grupo = 12345 WHERE id_grupo = 2"), std::runtime_error);
    // CHAR(1) refuses 'PP', and the next insert fails because VARCHAR2(10) refuses eleven letters.
    EXPECT_THROW(db.run("INSERT INTO vorla_pcp.grupo (id_grupo, tipo_grupo) VALUES (3, 'PP')"), std::runtime_error);
    EXPECT_THROW(db.run("INSERT INTO vorla.simples VALUES (9, 'onze letras')"), std::runtime_error);
    db.run("INSERT INTO vorla.simples VALUES (1, 'a')");
    // A primary key declared inline on the column is enforced too.
    EXPECT_THROW(db.run("INSERT INTO vorla.simples VALUES (1, 'b')"), std::runtime_error);
    // The object lives in the one file under its dotted name.
    EXPECT_EQ(db.rows("select count(*) from dual"), std::vector<std::string>{"1"});
    sqlite3_stmt* st = nullptr;
    // In SQLite the table is one quoted identifier: the upper-case owner and name joined by a dot.
    ASSERT_EQ(sqlite3_prepare_v2(db.db, "SELECT count(*) FROM \"VORLA_PCP.GRUPO\"", -1, &st, nullptr), SQLITE_OK);
    sqlite3_finalize(st);
    // Columns are indexed in declaration order, so 4 is criado and 2 is descricao.
    auto cols = db.translator.catalog().table("vorla_pcp.grupo");
    ASSERT_TRUE(cols);
    EXPECT_EQ((*cols)[4].type, sql::ColumnType::Date);
    EXPECT_EQ((*cols)[2].type, sql::ColumnType::Text);
    // Sizes declared by hand in the file, in other letters and with blanks.
    sqlite3_exec(db.db, "CREATE TABLE \"VORLA.MANUAL\" (\"A\" varchar2( 3 ), \"B\" NUMBER(4, 1))", nullptr,
                 nullptr, nullptr);
    // The catalog is reloaded so it picks up the sizes from the hand-written CREATE, whose
    // lower-case types and blanks inside parentheses are still read.
    db.translator.catalog().loadFrom(db.db);
    db.run("INSERT INTO vorla.manual VALUES ('abc', 123.45)");
    // NUMBER(4,1) rounds 123.45 to 123.5.
    EXPECT_EQ(db.rows("select a, b from vorla.manual"), std::vector<std::string>{"abc|123.5"});
    EXPECT_THROW(db.run("INSERT INTO vorla.manual VALUES ('abcd', 1)"), std::runtime_error);
    // Another connection reads the types back from the file.
    sql::Catalog loaded;
    // A new Catalog built from the file alone gets the types back, and the upper-case lookup finds
    // the table.
    loaded.loadFrom(db.db);
    EXPECT_EQ((*loaded.table("VORLA_PCP.GRUPO"))[1].type, sql::ColumnType::Number);
    EXPECT_EQ((*loaded.table("VORLA_PCP.GRUPO"))[4].type, sql::ColumnType::Date);
}

TEST(OracleDdl, IndexesViewsAndDml) {
    OracleDb db;
    // The lower-case DDL is stored as upper-case dotted names.
    db.run("CREATE TABLE vorla.vorla_session (name VARCHAR2(100) NOT NULL, c_value VARCHAR2(4000), n_value NUMBER)");
    db.run("CREATE INDEX vorla.vorla_session_name ON vorla.vorla_session (name)");
    db.run("CREATE VIEW vorla.sessao_bde AS SELECT s.name, s.n_value * 2 dobro FROM vorla.vorla_session s "
           "WHERE s.name LIKE '*BDE*%'");
    db.run("INSERT INTO vorla.vorla_session VALUES ('*BDE*LANGUAGE', '2', 2)");
    db.run("INSERT INTO vorla.vorla_session VALUES ('*BDE*USER NAME', 'x', 1)");
    db.run("INSERT INTO vorla.vorla_session VALUES ('OUTRO', 'y', 0)");
    // The view holds only *BDE* rows and doubles n_value, so the rows come back ordered by 2 and
    // then 4.
    EXPECT_EQ(db.rows("select * from vorla.sessao_bde order by dobro"),
              (std::vector<std::string>{"*BDE*USER NAME|2", "*BDE*LANGUAGE|4"}));
    // Headings come back upper case.
    EXPECT_EQ(db.run("select * from vorla.sessao_bde").names, (std::vector<std::string>{"NAME", "DOBRO"}));
    // A SET that mixes an alias-qualified column with a bare one is accepted.
    db.run("UPDATE vorla.vorla_session s SET s.c_value = 'z', n_value = n_value + 1 WHERE s.name = 'OUTRO'");
    EXPECT_EQ(db.rows("select c_value, n_value from vorla.vorla_session where name = 'OUTRO'"),
              std::vector<std::string>{"z|1"});
    // DELETE without FROM is accepted.
    db.run("delete vorla.vorla_session where name like '*BDE*%'");
    EXPECT_EQ(db.rows("select count(*) from vorla.vorla_session"), std::vector<std::string>{"1"});
    db.run("DELETE FROM vorla.vorla_session");
    EXPECT_EQ(db.rows("select count(*) from vorla.vorla_session"), std::vector<std::string>{"0"});
    db.run("DROP VIEW vorla.sessao_bde");
    db.run("DROP INDEX vorla.vorla_session_name");
    // Dropping the view also removes it from the catalog.
    EXPECT_FALSE(db.translator.catalog().table("vorla.sessao_bde"));
}

TEST(OracleDdl, GlobalTemporaryTableIsPrivateToEachConnection) {
    const testsupport::ScratchDirectory dir;
    const std::string path = dir.file("gtt.db");
    {
        // Both connections open the same file, but the global temporary table holds its rows
        // separately for each connection.
        OracleDb first(path);
        first.run("CREATE GLOBAL TEMPORARY TABLE vorla.clausula_in (\n"
                  "  chave NUMBER(10) NOT NULL, numero NUMBER, caracter VARCHAR2(4000), data DATE\n"
                  ") ON COMMIT PRESERVE ROWS");
        first.run("CREATE INDEX vorla.clausula_in_chave ON vorla.clausula_in (chave, numero)");
        OracleDb second(path);
        // Bind names are matched in upper case, and the text binds are read by column type: "12,5"
        // becomes the number 12.5 and the date text a DATE.
        first.run("INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
                  {{"CHAVE", Bind::num(1)}, {"DADOS", Bind::str("12,5")}});
        first.run("INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
                  {{"CHAVE", Bind::num(1)}, {"DADOS", Bind::str("16/12/2026 08:00:00")}});
        second.run("INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )",
                   {{"CHAVE", Bind::num(1)}, {"DADOS", Bind::str("abc")}});
        // first sees only its own two rows, not the row inserted by second.
        EXPECT_EQ(first.rows("select numero, caracter, data from vorla.clausula_in where chave = 1 order by numero"),
                  (std::vector<std::string>{"12.5|NULL|NULL", "NULL|NULL|16/12/2026 08:00:00"}));
        EXPECT_EQ(second.rows("select caracter from vorla.clausula_in"), std::vector<std::string>{"abc"});
        // The bind is named in mixed case (Chave). The delete removes only second's row, so first
        // still has 2.
        second.run("DELETE VORLA.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Bind::num(1)}});
        EXPECT_EQ(first.rows("select count(*) from vorla.clausula_in"), std::vector<std::string>{"2"});
        // The private copy has its index too.
        sqlite3_stmt* st = nullptr;
        // The index created through first also exists in second's temp schema.
        ASSERT_EQ(sqlite3_prepare_v2(second.db,
                                     "SELECT count(*) FROM temp.sqlite_master WHERE name = 'VORLA.CLAUSULA_IN_CHAVE'",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 1);
        sqlite3_finalize(st);
    }
    {
        // A connection that only loads the catalog gets its private copy too.
        sqlite3* raw = nullptr;
        // A plain SQLite connection: loading the catalog alone must mark the table temporary and
        // give it its column types.
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        sql::Catalog catalog;
        catalog.loadFrom(raw);
        EXPECT_TRUE(catalog.isTemporary("vorla.clausula_in"));
        ASSERT_TRUE(catalog.table("vorla.clausula_in"));
        EXPECT_EQ((*catalog.table("vorla.clausula_in"))[3].type, sql::ColumnType::Date);
        sqlite3_close(raw);
    }
    {
        OracleDb reopened(path);
        // A reopened connection starts with no rows, so rows are not kept across connections.
        EXPECT_EQ(reopened.rows("select count(*) from vorla.clausula_in"), std::vector<std::string>{"0"});
        reopened.run("DROP TABLE vorla.clausula_in");
    }
    // Once dropped, a new connection neither recreates it nor fails on its index.
    OracleDb afterDrop(path);
    // After the drop, a new connection has no such table in its catalog.
    EXPECT_FALSE(afterDrop.translator.catalog().table("vorla.clausula_in"));
}

// Stand-ins for the ERP packages, registered as the native code would be.
void registerPackages(OracleDb& db, double* company, int* calls) {
    // The company pointer is the function's user data: set_empresa writes the double and
    // get_empresa reads it back.
    auto setEmpresa = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        *static_cast<double*>(sqlite3_user_data(ctx)) = sqlite3_value_double(argv[0]);
        sqlite3_result_null(ctx);
    };
    auto getEmpresa = [](sqlite3_context* ctx, int, sqlite3_value**) {
        sqlite3_result_double(ctx, *static_cast<double*>(sqlite3_user_data(ctx)));
    };
    // Counts each call in the int passed as user data.
    auto counted = [](sqlite3_context* ctx, int, sqlite3_value**) {
        ++*static_cast<int*>(sqlite3_user_data(ctx));
        sqlite3_result_null(ctx);
    };
    // Fails with the ORA-01979 text unless the password argument is SEGREDO1. The length -1 makes
    // SQLite read the message up to its terminating NUL.
    auto role = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        std::string pwd = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        if (pwd != "SEGREDO1") sqlite3_result_error(ctx, "ORA-01979: missing or invalid password for role", -1);
        else sqlite3_result_null(ctx);
    };
    // The SQL function names are the lower-case owner, package and routine joined by double
    // underscores, as the translation of the statements below shows.
    sqlite3_create_function(db.db, "vorla__pkg_vorla__set_empresa", 1, SQLITE_UTF8, company, setEmpresa, nullptr,
                            nullptr);
    sqlite3_create_function(db.db, "vorla__pkg_vorla__get_empresa", 0, SQLITE_UTF8, company, getEmpresa, nullptr,
                            nullptr);
    sqlite3_create_function(db.db, "vorla_fis__pkg_inconsistencia_contabil__zera_inconsistencia", 0, SQLITE_UTF8,
                            calls, counted, nullptr, nullptr);
    sqlite3_create_function(db.db, "oracle_set_role", 2, SQLITE_UTF8, nullptr, role, nullptr, nullptr);
    auto& catalog = db.translator.catalog();
    // The catalog records each routine's kind, which decides where the translator accepts a call
    // to it.
    catalog.addRoutine("VORLA.PKG_VORLA.SET_EMPRESA", sql::RoutineKind::Procedure);
    catalog.addRoutine("VORLA.PKG_VORLA.GET_EMPRESA", sql::RoutineKind::Function);
    catalog.addRoutine("VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", sql::RoutineKind::Procedure);
}

TEST(OracleBlocks, BlocksBecomeStatementSequences) {
    OracleDb db;
    double company = 0;
    int calls = 0;
    registerPackages(db, &company, &calls);
    db.run("CREATE TABLE vorla_fis.inconsistencia_contabilizacao (codigo_empresa NUMBER, descricao_erro VARCHAR2(4000))");
    db.run("INSERT INTO vorla_fis.inconsistencia_contabilizacao VALUES (1, 'x')");

    // A block that calls a procedure with a bind sets the shared company value.
    db.run("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;", {{"empresa", Bind::num(7)}});
    EXPECT_EQ(company, 7);
    // A function is called with or without parentheses.
    EXPECT_EQ(db.rows("select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual"), std::vector<std::string>{"7"});
    EXPECT_EQ(db.rows("select vorla.pkg_vorla.get_empresa() + 1 from dual"), std::vector<std::string>{"8"});

    const char* reset = "BEGIN  VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                        "DELETE VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";
    auto t = db.translator.translate(reset);
    // The block's two statements become two SQL statements, in order.
    ASSERT_EQ(t->statements.size(), 2u);
    // A procedure call becomes a SELECT of the function, marked as giving no rows.
    EXPECT_EQ(t->statements[0].sql, "SELECT vorla_fis__pkg_inconsistencia_contabil__zera_inconsistencia()");
    EXPECT_FALSE(t->statements[0].returnsRows);
    db.run(reset);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(db.rows("select count(*) from vorla_fis.inconsistencia_contabilizacao"), std::vector<std::string>{"0"});

    // Translation refuses an unknown routine, a function used as a block statement, a procedure
    // inside a SELECT, and a block missing its final semicolon.
    EXPECT_THROW(db.translator.translate("BEGIN VORLA.NAO_EXISTE; END;"), sql::TranslationError);
    EXPECT_THROW(db.translator.translate("BEGIN VORLA.PKG_VORLA.GET_EMPRESA; END;"), sql::TranslationError);
    EXPECT_THROW(db.translator.translate("select VORLA.PKG_VORLA.SET_EMPRESA(1) from dual"), sql::TranslationError);
    EXPECT_THROW(db.translator.translate("BEGIN NULL; END"), sql::TranslationError);
    // A block holding only NULL gives no statements.
    EXPECT_TRUE(db.translator.translate("BEGIN NULL; END;")->statements.empty());
}

TEST(OracleBlocks, SetRoleCallsTheRoleCheckAndIsNotCached) {
    OracleDb db;
    double company = 0;
    int calls = 0;
    registerPackages(db, &company, &calls);
    const char* text = "SET ROLE VORLA_USER IDENTIFIED BY SEGREDO1";
    auto first = db.translator.translate(text);
    // SET ROLE becomes a call to oracle_set_role with the role and password as text literals.
    EXPECT_EQ(first->statements[0].sql, "SELECT oracle_set_role('VORLA_USER', 'SEGREDO1')");
    // Each translation of a SET ROLE text is a new object, not one taken from the cache.
    EXPECT_NE(first.get(), db.translator.translate(text).get());
    EXPECT_NO_THROW(db.run(text));
    // The wrong password surfaces as a runtime_error carrying the function's error.
    EXPECT_THROW(db.run("SET ROLE VORLA_USER IDENTIFIED BY errada"), std::runtime_error);
    // Ordinary texts come from the cache, which stays bounded.
    auto a = db.translator.translate("select 1 from dual");
    EXPECT_EQ(a.get(), db.translator.translate("select 1 from dual").get());
    // Translating kCacheLimit + 1 different texts pushes the first one out, so the next
    // translation of it is a new object that still runs.
    for (size_t i = 0; i <= sql::Translator::kCacheLimit; ++i)
        db.translator.translate("select " + std::to_string(i) + " from dual");
    EXPECT_NE(a.get(), db.translator.translate("select 1 from dual").get());
    EXPECT_EQ(db.rows("select 1 from dual"), std::vector<std::string>{"1"});
}

}  // namespace

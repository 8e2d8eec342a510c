// The shared database routines on the embedded database, through a database
// component on the alias "Data_Base" that works over a host's connection, as
// after DBSync. Statement texts are captured at the database layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/shared_routines.h"
#include "db/database.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "erp_test_database.h"
#include "recording_driver.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"

namespace {

using testdb::recordedStatements;
using testdb::recordedTexts;

// The host connection is opened and given its language settings, then adopted by database_ under
// the alias "Data_Base". The shared routines' queries, which name that alias, therefore run on the
// host's session.
class SharedRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        handle_ = erp_.openHostConnection();
        // The host's session carries the national-language settings.
        testdb::ErpDatabase::exec(handle_, "BEGIN VORLA.SET_NLS_PARAMETERS; END;");
        database_.adoptHandle(handle_);
        // The settings statement went through the recording driver too. Clearing here leaves only
        // the statements the test itself causes.
        testdb::clearRecordedStatements();
    }
    // The handle is released before dba_close, so the component never holds a closed handle.
    void TearDown() override {
        database_.releaseHandle();
        dba_close(handle_);
    }
    // Returns the first field of the first row, or null when the query returns no rows. Tests use
    // it to check table contents without going through the routines.
    rtl::Variant scalar(const std::string& text) {
        db::Query q("Data_Base");
        q.setSqlText(text);
        q.open();
        return q.isEmpty() ? rtl::Variant::null() : q.field(0).value();
    }

    testdb::ErpDatabase erp_;
    void* handle_ = nullptr;
    db::Database database_{"Data_Base"};
};

struct TextCase {
    const char* routine;
    std::function<void()> call;
    std::vector<std::string> texts;
};

TEST_F(SharedRoutines, SendTheirStatementTextsToTheCharacter) {
    const TextCase cases[] = {
        {"NomeEmpresa", [] { data::NomeEmpresa(1); },
         {"select RAZAO_SOCIAL NOME from VORLA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"}},
        {"ConsultaCampo", [] { data::ConsultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE", "", 10); },
         {"SELECT DESCRICAO FROM VORLA_PCP.TABELA_PCP_MAE T WHERE ID_TABELA_PCP_MAE = :1"}},
        {"ConsultaCampo with a condition",
         [] { data::ConsultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE", "T.CODIGO_EMPRESA = 1", 10); },
         {"SELECT DESCRICAO FROM VORLA_PCP.TABELA_PCP_MAE T WHERE ID_TABELA_PCP_MAE = :1\nAND (T.CODIGO_EMPRESA = 1)"}},
        {"EmpresaAtual", [] { data::EmpresaAtual(); }, {"select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual"}},
        {"DataHoraServidor", [] { data::DataHoraServidor(); }, {"SELECT SYSDATE \"Data\" FROM DUAL"}},
        {"LimpaClausulaIn", [] { data::LimpaClausulaIn(1); }, {"DELETE VORLA.CLAUSULA_IN WHERE CHAVE = :Chave"}},
        {"GravaClausulaIn number", [] { data::GravaClausulaIn(1, 12.0); },
         {"INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )"}},
        {"GravaClausulaIn date", [] { data::GravaClausulaIn(1, rtl::encodeDate(2026, 12, 16)); },
         {"INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )"}},
        {"GravaClausulaIn text", [] { data::GravaClausulaIn(1, "M"); },
         {"INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )"}},
        {"LeParametrosSessao", [] { data::LeParametrosSessao(); },
         {"select * from vorla.vorla_session where name like '*BDE*%' order by n_value",
          "delete vorla.vorla_session where name like '*BDE*%'"}},
    };
    // The list is cleared before each call and compared exactly, including spaces and line breaks.
    // LeParametrosSessao is expected to issue its select and then its delete.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.routine);
        testdb::clearRecordedStatements();
        c.call();
        EXPECT_EQ(recordedTexts(), c.texts);
    }
}

TEST_F(SharedRoutines, BindParametersWithTheirKinds) {
    data::NomeEmpresa(7);
    data::ConsultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE", "", 10);
    data::LimpaClausulaIn(3);
    data::GravaClausulaIn(3, rtl::Variant::byte(0));
    const auto& s = recordedStatements();
    ASSERT_EQ(s.size(), 4u);
    // Checks the parameter count: one for each of the first three statements and two for the
    // insert. It then returns the first parameter.
    auto only = [&](size_t i) -> const db::BindValue& {
        EXPECT_EQ(s[i].params.size(), i == 3 ? 2u : 1u);
        return s[i].params.at(0);
    };
    // NomeEmpresa binds the company as Float, even when it is called with an integer.
    EXPECT_EQ(only(0).type, db::ParamType::Float);
    EXPECT_EQ(only(0).value, rtl::Variant(7.0));
    // ConsultaCampo binds its key as a string, so 10 goes as "10".
    EXPECT_EQ(only(1).type, db::ParamType::String);
    EXPECT_EQ(only(1).value, rtl::Variant("10"));
    EXPECT_EQ(only(2).type, db::ParamType::Integer);
    EXPECT_EQ(only(2).value.toInt64(), 3);
    const db::BindValue& chave = only(3);
    const db::BindValue& dados = s[3].params.at(1);
    EXPECT_EQ(chave.name, "CHAVE");
    EXPECT_EQ(chave.type, db::ParamType::Integer);
    EXPECT_EQ(dados.name, "DADOS");
    EXPECT_EQ(dados.type, db::ParamType::String);
    EXPECT_EQ(dados.value, rtl::Variant("0"));  // the unsigned byte 0 goes as the text "0"
}

TEST_F(SharedRoutines, NomeEmpresa) {
    // Zero and negative codes mean all companies. They return "<Todas>" without any query.
    EXPECT_EQ(data::NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(data::NomeEmpresa(-1), "<Todas>");
    EXPECT_TRUE(recordedStatements().empty());  // all companies: no database
    // An unknown company gives an empty string, not an exception.
    EXPECT_EQ(data::NomeEmpresa(99), "");
    // Only a to z are upper-cased; accented letters stay as they are.
    EXPECT_EQ(data::NomeEmpresa(1), "FRIGORíFICO SãO JOãO LTDA");
    EXPECT_EQ(data::NomeEmpresa(7), "CARNES SETE S/A");
}

TEST_F(SharedRoutines, ConsultaCampo) {
    const std::string table = "VORLA_PCP.TABELA_PCP_MAE T";
    EXPECT_EQ(data::ConsultaCampo(table, "DESCRICAO", "ID_TABELA_PCP_MAE", "", 10), rtl::Variant("OP mãe de miúdos"));
    // A missing row, a null column and a null key all give a null Variant.
    EXPECT_TRUE(data::ConsultaCampo(table, "DESCRICAO", "ID_TABELA_PCP_MAE", "", 12).isNull());  // no row
    EXPECT_TRUE(data::ConsultaCampo(table, "DESCRICAO", "ID_TABELA_PCP_MAE", "", 11).isNull());  // null value
    EXPECT_TRUE(data::ConsultaCampo(table, "DESCRICAO", "ID_TABELA_PCP_MAE", "", rtl::Variant::null()).isNull());
    // The extra condition is ANDed to the key test, so a row of another company is not found.
    EXPECT_TRUE(data::ConsultaCampo(table, "DESCRICAO", "ID_TABELA_PCP_MAE", "T.CODIGO_EMPRESA = 7", 10).isNull());
    // A key passed as the text "10" still finds row 10. The numeric column comes back as the
    // double 1.0.
    EXPECT_EQ(data::ConsultaCampo(table, "CODIGO_EMPRESA", "ID_TABELA_PCP_MAE", "T.CODIGO_EMPRESA = 1", "10"),
              rtl::Variant(1.0));
}

TEST_F(SharedRoutines, EmpresaAtualFollowsTheSessionsCompany) {
    // Before any company is set, the session's company reads as an integer 0, not null.
    const rtl::Variant none = data::EmpresaAtual();
    EXPECT_EQ(none.type(), rtl::VarType::Integer);
    EXPECT_EQ(none.toInt32(), 0);
    // The company is set directly on the host connection. EmpresaAtual sees it because it runs on
    // that same session.
    testdb::ErpDatabase::exec(handle_, "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(7); END;");
    EXPECT_EQ(data::EmpresaAtual(), rtl::Variant(int32_t{7}));
}

TEST_F(SharedRoutines, DataHoraServidorIsTheServersClock) {
    const double server = data::DataHoraServidor().days;
    // 1/1440 of a day is one minute.
    EXPECT_NEAR(server, rtl::now().days, 1.0 / 1440);  // same machine: within a minute
    // The value either carries a time of day or falls exactly on midnight.
    EXPECT_TRUE(rtl::hasTime(rtl::DateTime(server)) || server == std::floor(server));
}

TEST_F(SharedRoutines, GravaClausulaInRefusesKindsTheTableCannotTake) {
    const rtl::Variant refused[] = {
        rtl::Variant(),           rtl::Variant::null(),          rtl::Variant(true),
        rtl::Variant::int64(5),   rtl::Variant::uint64(5),       rtl::Variant::shortInt(5),
        rtl::Variant::word(5),    rtl::Variant::longWord(5),     rtl::Variant::oleStr("x"),
        rtl::Variant::array({1}),
    };
    // One valid row is written first and the log cleared afterwards. The checks below can then
    // show that the refused calls ran no statement and left that row in place.
    data::GravaClausulaIn(1, 42.0);
    testdb::clearRecordedStatements();
    for (const rtl::Variant& v : refused) {
        SCOPED_TRACE(rtl::varTypeName(v.type()));
        try {
            data::GravaClausulaIn(1, v);
            ADD_FAILURE() << "accepted";
        } catch (const rtl::Exception& e) {
            // Every refused kind raises the same message.
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    EXPECT_TRUE(recordedStatements().empty());  // nothing reached the database
    EXPECT_EQ(scalar("select count(*) from vorla.clausula_in where chave = 1").toInt32(), 1);  // earlier rows stay
}

TEST_F(SharedRoutines, GravaClausulaInStoresEachKindInItsColumn) {
    // Key 2 is emptied first, so only the rows written below are read back.
    data::LimpaClausulaIn(2);
    data::GravaClausulaIn(2, rtl::Variant::byte(0));
    data::GravaClausulaIn(2, rtl::Variant::smallInt(-3));
    data::GravaClausulaIn(2, int32_t{1234567});
    data::GravaClausulaIn(2, 12.5);
    data::GravaClausulaIn(2, rtl::Variant::currency(7.25));
    data::GravaClausulaIn(2, rtl::encodeDate(2026, 2, 28));
    data::GravaClausulaIn(2, "Miúdos");
    data::GravaClausulaIn(5, 99.0);  // another key
    db::Query q("Data_Base");
    q.setSqlText("select numero, caracter, data from vorla.clausula_in where chave = 2");
    q.open();
    std::vector<std::string> rows;
    for (q.first(); !q.eof(); q.next())
        rows.push_back(q.field(0).value().toString() + "|" + q.field(1).asString() + "|" +
                       (q.field(2).isNull() ? "" : rtl::Variant(q.field(2).asDateTime()).toString()));
    // The query has no ORDER BY, so the rows are sorted before they are compared.
    std::sort(rows.begin(), rows.end());
    // Numbers read back as text follow the current decimal separator. With a comma, 12.5 reads as
    // "12,5".
    const std::string decimal = rtl::formatSettings().decimalSeparator;
    // Byte, small integer, integer, double and currency land in NUMERO, the string in CARACTER,
    // and a date without a time in DATA, shown as dd/mm/yyyy. Each row has the other two columns
    // empty.
    EXPECT_EQ(rows, (std::vector<std::string>{"-3||", "0||", "12" + decimal + "5||", "1234567||", "7" + decimal + "25||",
                                              "|Miúdos|", "||28/02/2026"}));

    // A date with a time of day goes as "dd/mm/yyyy hh:nn:ss" and keeps its time.
    const rtl::DateTime withTime = rtl::encodeDateTime(2026, 2, 28, 10, 30);
    data::GravaClausulaIn(6, withTime);
    EXPECT_EQ(recordedStatements().back().params.at(1).value, rtl::Variant("28/02/2026 10:30:00"));
    EXPECT_EQ(scalar("select data from vorla.clausula_in where chave = 6"), rtl::Variant(withTime));

    // LimpaClausulaIn deletes only its own key, so the row under key 5 survives.
    data::LimpaClausulaIn(2);
    EXPECT_EQ(scalar("select count(*) from vorla.clausula_in where chave = 2").toInt32(), 0);
    EXPECT_EQ(scalar("select count(*) from vorla.clausula_in where chave = 5").toInt32(), 1);
}

TEST_F(SharedRoutines, LeParametrosSessaoReadsInOrderAndConsumesTheRows) {
    // The n_value order is 2, 1, 3. The fourth row contains *BDE* but does not start with it.
    for (const char* row : {
             "INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES ('*BDE*USER NAME', 'VORLA', 2)",
             "INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)",
             "INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES ('*BDE*SCHEMA CACHE DIR', NULL, 3)",
             "INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES ('OTHER*BDE*', 'x', 0)",
         })
        testdb::ErpDatabase::exec(handle_, row);
    // The lines come in n_value order, with the "*BDE*" prefix stripped. A null c_value becomes an
    // empty value, and each line ends in CRLF.
    EXPECT_EQ(data::LeParametrosSessao(), "LANGUAGE=3\r\nUSER NAME=VORLA\r\nSCHEMA CACHE DIR=\r\n");
    // The first call deleted the rows it read, so a second call finds nothing.
    EXPECT_EQ(data::LeParametrosSessao(), "");
    // The foreign row does not match like '*BDE*%', so the delete leaves it in place.
    EXPECT_EQ(scalar("select count(*) from vorla.vorla_session").toInt32(), 1);  // only the foreign row stays
}

}  // namespace

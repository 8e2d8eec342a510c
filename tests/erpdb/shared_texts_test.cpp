// The statements of the module's session set-up, shared routines, error
// dialog and inconsistency listing, and the company and line queries of the
// report, run as the module runs them on the seeded sample database.
#include <gtest/gtest.h>

#include <cstdlib>

#include "db/database.h"
#include "db/query.h"
#include "rtl/datetime.h"
#include "sample_database.h"
#include "yield_offal/query_texts.h"

namespace {

class SharedTexts : public ::testing::Test {
protected:
    void SetUp() override { database_.setParamsText("SERVER NAME=" + erpdbtest::sampleDatabase()); }
    db::Database database_{"Data_Base"};
};

TEST_F(SharedTexts, SessionSetUpAfterAnOwnConnection) {
    ::setenv("ERPDB_ROLE_PASSWORD_VORLA_USER", "R0LEPASSWORDFROMDEPLOYMENT123", 1);
    database_.afterConnect = [](db::Database& d) {
        d.execute(std::string("SET ROLE ") + "VORLA_USER" + " IDENTIFIED BY " + "R0LEPASSWORDFROMDEPLOYMENT123");
        d.execute("BEGIN VORLA.SET_NLS_PARAMETERS; END;");
        db::BindValue empresa{"empresa", db::ParamType::Float, rtl::Variant(2.0)};
        d.execute("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(:empresa); END;", std::span(&empresa, 1));
    };
    db::Query q("Data_Base");
    q.setSqlText("select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual");
    q.open();
    EXPECT_EQ(q.fieldByName("EMPRESA").asInteger(), 2);
    ::unsetenv("ERPDB_ROLE_PASSWORD_VORLA_USER");
}

TEST_F(SharedTexts, CompanyNameLookupAndServerClock) {
    db::Query q("Data_Base");
    q.setSqlText("select RAZAO_SOCIAL NOME from VORLA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q.paramByName("empresa").setAsFloat(2);
    q.open();
    EXPECT_EQ(q.fieldByName("NOME").asString(), "Frigorífico São João S.A.");

    q.setSqlText("SELECT SYSDATE \"Data\" FROM DUAL");
    q.open();
    EXPECT_EQ(q.field(0).fieldName(), "Data");
    EXPECT_EQ(q.field(0).dataType(), db::FieldType::DateTime);
    EXPECT_NEAR(q.fieldByName("Data").asDateTime().days, rtl::now().days, 0.01);
}

TEST_F(SharedTexts, StagingRowsFeedTheLookupOfParentOrders) {
    db::Query q("data_base");
    q.setSqlText("DELETE VORLA.CLAUSULA_IN WHERE CHAVE = :Chave");
    q.paramByName("Chave").setAsInteger(1);
    q.execSql();
    q.setSql({"INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , ", "NUMERO ) ", "VALUES ( :CHAVE , :DADOS )"});
    q.paramByName("CHAVE").setAsInteger(1);
    q.paramByName("DADOS").setAsString("1");
    q.execSql();
    q.setSql({"INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , ", "DATA )", "VALUES ( :CHAVE , :DADOS )"});
    q.paramByName("CHAVE").setAsInteger(2);
    q.paramByName("DADOS").setAsString("04/03/2024");
    q.execSql();
    q.setSql({"INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , ", "CARACTER ) ", "VALUES ( :CHAVE , :DADOS )"});
    q.paramByName("CHAVE").setAsInteger(2);
    q.paramByName("DADOS").setAsString("TEXTO");
    q.execSql();

    q.setSqlText("select count(data) datas, count(caracter) textos, max(data) dia from vorla.clausula_in where chave = 2");
    q.open();
    EXPECT_EQ(q.fieldByName("DATAS").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("TEXTOS").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("DIA").asDateTime(), rtl::encodeDate(2024, 3, 4));

    // ConsultaCampo for the parent order, with the report form's condition.
    q.setSql({"SELECT DESCRICAO FROM VORLA_PCP.TABELA_PCP_MAE T WHERE ID_TABELA_PCP_MAE = :1",
              "AND (" + yield_offal::queries::condicaoOpMae(rtl::encodeDate(2024, 3, 4), rtl::encodeDate(2024, 3, 10)) +
                  ")"});
    q.paramByName("1").setAsString("1001");
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.field(0).asString(), "PROGRAMACAO SEMANA 1 - ABATE E MIUDOS BOVINOS");
}

TEST_F(SharedTexts, SessionParametersAreReadAndConsumed) {
    database_.execute("insert into vorla.vorla_session (name, c_value, n_value) values ('*BDE*USER NAME', 'VORLA', 2)");
    database_.execute("insert into vorla.vorla_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    db::Query q("data_base");
    q.setSqlText("select * from vorla.vorla_session where name like '*BDE*%' order by n_value");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("name").asString(), "*BDE*LANGUAGE");
    EXPECT_EQ(q.fieldByName("c_value").asString(), "3");
    q.close();
    q.setSqlText("delete vorla.vorla_session where name like '*BDE*%'");
    q.execSql();
    q.setSqlText("select count(*) n from vorla.vorla_session");
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
}

TEST_F(SharedTexts, CompanyBoxAndLineValidation) {
    db::Query empresas("Data_Base");
    empresas.setSqlText(yield_offal::queries::qEmpresa());
    empresas.open();
    ASSERT_EQ(empresas.recordCount(), 2);  // company 3 has no parameters, 4 is not permitted
    for (; !empresas.eof(); empresas.next()) {
        const int codigo = empresas.fieldByName("CODIGO_EMPRESA").asInteger();
        EXPECT_EQ(empresas.fieldByName("METODO_RENDIMENTO_PONDERADO").asInteger(), codigo == 1 ? 0 : 1);
        EXPECT_EQ(empresas.fieldByName("RAZAO_SOCIAL").asString().substr(0, 6), " 0" + std::to_string(codigo) + " - ");
    }

    db::Query linha("Data_Base");
    linha.setSqlText(yield_offal::queries::qLinha());
    struct Case {
        double empresa, linha;
        bool found;
    };
    const Case cases[] = {{1, 1, true}, {0, 4, true}, {1, 4, false}, {1, 3, false} /* not 'M' */,
                          {0, 5, false} /* company not permitted */};
    for (const auto& c : cases) {
        linha.close();
        linha.paramByName("empresa").setAsFloat(c.empresa);
        linha.paramByName("id_linha_producao").setAsFloat(c.linha);
        linha.open();
        EXPECT_EQ(!linha.isEmpty(), c.found) << c.empresa << "/" << c.linha;
    }
    linha.close();
    linha.paramByName("empresa").setAsFloat(1);
    linha.paramByName("id_linha_producao").setAsFloat(1);
    linha.open();
    EXPECT_EQ(linha.fieldByName("DESCRICAO").asString(), "1 - ABATE E MIUDOS BOVINOS");
}

}  // namespace

// The module's shared routines and the company and line queries of the
// report, run as the module runs them on the seeded sample database.
#include <gtest/gtest.h>

#include "data/shared_routines.h"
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

// The session set-up of the data module's own connection runs on the embedded
// ERP database in tests/data; the shared routines run here, as the module
// runs them, against the sample's database objects.

TEST_F(SharedTexts, CompanyNameAndServerClock) {
    EXPECT_EQ(data::NomeEmpresa(2), "FRIGORíFICO SãO JOãO S.A.");  // upper-cased in the ASCII range
    EXPECT_EQ(data::NomeEmpresa(99), "");
    EXPECT_NEAR(data::DataHoraServidor().days, rtl::now().days, 0.01);
}

TEST_F(SharedTexts, StagingRowsAndTheLookupOfParentOrders) {
    data::LimpaClausulaIn(2);
    data::GravaClausulaIn(2, rtl::Variant(rtl::encodeDate(2024, 3, 4)));
    data::GravaClausulaIn(2, rtl::Variant(std::string("TEXTO")));
    data::GravaClausulaIn(2, rtl::Variant(1001.0));
    db::Query q("Data_Base");
    q.setSqlText("select count(data) datas, count(caracter) textos, max(data) dia, max(numero) numero "
                 "from vorla.clausula_in where chave = 2");
    q.open();
    EXPECT_EQ(q.fieldByName("DATAS").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("TEXTOS").asInteger(), 1);
    EXPECT_EQ(q.fieldByName("DIA").asDateTime(), rtl::encodeDate(2024, 3, 4));
    EXPECT_EQ(q.fieldByName("NUMERO").asInteger(), 1001);
    q.close();
    data::LimpaClausulaIn(2);
    q.open();
    EXPECT_EQ(q.fieldByName("DATAS").asInteger() + q.fieldByName("TEXTOS").asInteger(), 0);

    // ConsultaCampo for the parent order, with the report form's condition (on
    // the table named T) over production line 1 staged under key 1.
    data::LimpaClausulaIn(1);
    data::GravaClausulaIn(1, rtl::Variant(1.0));
    const rtl::Variant descricao = data::ConsultaCampo(
        "VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE",
        yield_offal::queries::condicaoOpMae(rtl::encodeDate(2024, 3, 4), rtl::encodeDate(2024, 3, 10)),
        rtl::Variant(std::string("1001")));
    EXPECT_EQ(descricao, rtl::Variant(std::string("PROGRAMACAO SEMANA 1 - ABATE E MIUDOS BOVINOS")));
}

TEST_F(SharedTexts, SessionParametersAreReadAndConsumed) {
    database_.execute("insert into vorla.vorla_session (name, c_value, n_value) values ('*BDE*USER NAME', 'VORLA', 2)");
    database_.execute("insert into vorla.vorla_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 1)");
    EXPECT_EQ(data::LeParametrosSessao(), "LANGUAGE=3\r\nUSER NAME=VORLA\r\n");
    EXPECT_EQ(data::LeParametrosSessao(), "");  // the rows were deleted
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

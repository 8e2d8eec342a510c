// The product-yield query of the report on a small data set of ordinary
// production, with the figures worked out by hand from Oracle's rules.
#include <gtest/gtest.h>

#include "oracle_fixture.h"
#include "report_objects.h"
#include "report_query_texts.h"

namespace {

using sqltest::Bind;
using sqltest::OracleDb;

// Fixture holding one Oracle test database with the report's empty schema and a hand-built set of
// slaughter and offal production, shared by every test below.
class ProductYieldQuery : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& ddl : report_texts::reportSchema()) db.run(ddl);
        // Input weight is the sum of both weighings of each carcass: species 100 has 210 + 250 + 2
        // = 462 kg and species 101 has 185 + 150 = 335 kg, 797 kg in all, which is run's default
        // pesoTotal.
        const char* rows[] = {
            "vorla.empresas_permitidas VALUES (1)",
            "vorla_pcp.linha_producao VALUES (10, 'Abate', 'M', 1)",
            // input: species 100 (3 carcasses, 462 kg, feeding groups 1 and 2), 101 (2, 335 kg, group 1)
            "vorla_pec.especie_gado VALUES (1, 'BOVINO', 'M', 100)",
            "vorla_pec.especie_gado VALUES (2, 'VACA', 'F', 101)",
            "vorla_pec.ordem_compra_gado VALUES (1, 1, 1, 10, 'OK')",
            "vorla_pec.ordem_compra_gado VALUES (2, 1, 1, 10, 'CA')",  // counts here, unlike the raw material
            "vorla_pec.lote_abate VALUES (1, 1, '05/12/2026')",
            "vorla_pec.lote_abate VALUES (2, 2, '05/12/2026')",
            "vorla_pec.carcaca_pesagem VALUES (1, 1, 1, 1, 100, 110)",
            "vorla_pec.carcaca_pesagem VALUES (2, 1, 1, 1, 120, 130)",
            "vorla_pec.carcaca_pesagem VALUES (3, 2, 1, 1, 90, 95)",
            "vorla_pec.carcaca_pesagem VALUES (4, 2, 1, 2, 80, 70)",
            "vorla_pec.carcaca_pesagem VALUES (5, 1, 2, 1, 1, 1)",
            "vorla_pcp.grupo_materia_prima VALUES (100, 1)",
            "vorla_pcp.grupo_materia_prima VALUES (100, 2)",
            "vorla_pcp.grupo_materia_prima VALUES (101, 1)",
            "vorla_pcp.familia VALUES (1)",
            "vorla_pcp.familia VALUES (2)",
            "vorla_pcp.grupo VALUES (9, 1, 'MIÚDOS', 'P', 'X', 0, 2, NULL, NULL)",
            "vorla_pcp.grupo VALUES (1, 1.01, 'Miúdos vermelhos', 'P', 'P', 10, 1, NULL, NULL)",
            "vorla_pcp.grupo VALUES (2, 1.02, 'Miúdos brancos', 'P', 'P', 5, 1, NULL, NULL)",
            "vorla_pcp.grupo VALUES (3, 2.01, 'Padrão', 'S', 'R', 2, 1, NULL, NULL)",
            // production: order 800 of line 10
            "vorla_pcp.tabela_pcp VALUES (800, 10, 1, NULL, '05/12/2026', 'P', 'M')",
            "vorla_mat.almoxarifado VALUES (1)",
            "vorla_pcp.parametro_lote VALUES (1, 1, 0)",
            "vorla_pcp.parametro_lote VALUES (2, 1, 1)",
            "vorla_ven.produto VALUES (400, '4001', 'Coração', 1, 0.5, 0.4, 41, 'MIU')",
            "vorla_ven.produto VALUES (401, '4002', 'Fígado', 1, 1.5, 1, 42, 'MIU')",
            "vorla_ven.produto VALUES (402, '4003', 'Bucho', 2, 3, 2, 43, 'MIU')",
            "vorla_pcp.lote_entrada VALUES (1, 1, 400, 10, 1, 800, '05/12/2026', 10, 20, 1, 0, NULL)",
            "vorla_pcp.lote_entrada VALUES (2, 1, 400, 10, 1, 800, '06/12/2026', 5, 10, 1, 1, '06/12/2026')",
            "vorla_pcp.lote_entrada VALUES (3, 1, 401, 10, 1, 800, '05/12/2026', 8, 40, 1, 1, '07/12/2026')",
            "vorla_pcp.lote_entrada VALUES (4, 1, 402, 10, 1, 800, '05/12/2026', 6, 30, 1, 0, NULL)",
            "vorla_pcp.lote_entrada VALUES (5, 2, 402, 10, 1, 800, '05/12/2026', 2, 6, 1, 0, NULL)",
            "vorla_pcp.movimento_condenacao VALUES (401, 800, '05/12/2026', 1, 4)",
        };
        // Entries leave out the INSERT INTO keyword so the list reads as table and values; it is
        // prefixed here.
        for (const char* row : rows) db.run(std::string("INSERT INTO ") + row);
    }

    // Runs a query text with the report's binds; lastDay 16 covers 1 to 16 December, while any
    // other lastDay makes a one-day period starting and ending on that day.
    sqltest::Result run(const std::string& text, double metodo, int lastDay = 16, const char* processo = "P",
                        double pesoTotal = 797) {
        return db.run(text, {{"DATA", Bind::date(sqltest::day(2026, 12, lastDay == 16 ? 1 : lastDay))},
                             {"data_fim", Bind::date(sqltest::day(2026, 12, lastDay))},
                             {"codigo_empresa", Bind::num(0)},
                             {"id_tabela_pcp_mae", Bind::num(0)},
                             {"LINHA", Bind::num(0)},
                             {"TIPO_PROCESSO", Bind::str(processo)},
                             {"ordena_por", Bind::str("C")},
                             {"peso_total", Bind::num(pesoTotal)},
                             {"METODO_RENDIMENTO_PONDERADO", Bind::num(metodo)}});
    }

    OracleDb db;
};

// Columns compared per row, in this order, joined by '|' in the expected strings.
const std::vector<std::string> kFigures = {
    "CODIGO_PRODUTO", "PESO", "PECAS", "PESO_MEDIO_PC", "PESO_MEDIO_CX", "RENDIMENTO",
    "RENDIMENTO_PONDERADO_PRODUTO", "PESO_MEDIO_PC_GRUPO", "PESO_MEDIO_PC_GRUPO_ENT", "PESO_MEDIO_PC_GRUPO_PAI",
    "PESO_MEDIO_PC_TIPO", "PESO_MEDIO_CX_GERAL", "DESCRICAO_GRUPO_PAI", "QTDE_GRUPOS", "QTDE_TIPOS",
    "VARIACAO_PRODUTO_PERCENTUAL", "PESO_MEDIO_PC_TIPO_ENT", "VARIACAO_PRODUTO_KG", "PESO_PROD_COND",
    "PECAS_PROD_COND", "CAIXAS_PROD_COND"};

TEST_F(ProductYieldQuery, FiguresOfOrdinaryProduction) {
    // With method 0 a product's standard yield is weighted by its share of its group's weight,
    // 4001 being 0.5 × 20 / 60 = 0.1667; the percent variation is yield minus that, 2.509 − 0.1667
    // = 2.342, and the kg variation is that times 797 / 100, so 4003 gives 4.792 × 7.97 =
    // 38.19224.
    sqltest::Result r = run(report_texts::kQSubRelatorio, 0);
    // Yield is against the input of the product's own group: 4001 is 20 / 797 × 100 = 2.509, but
    // 4003, in group 2 fed only by species 100, is 36 / 462 × 100 = 7.792; cancelled lot 2 stays
    // out of 4001's 20 kg and 10 pieces.
    EXPECT_EQ(r.project(kFigures),
              (std::vector<std::string>{
                  "4001|20|10|2|20|2.509|0.1666666667|3.333|12|3.692|3.692|24|MIÚDOS|2|2|2.342|19.2|18.66574|20|10|1",
                  "4002|40|8|5|40|5.019|1|3.333|12|3.692|3.692|24|MIÚDOS|2|2|4.019|19.2|32.03143|44|9|2",
                  "4003|36|8|6|18|7.792|3|4.5|12|3.692|3.692|24|MIÚDOS|2|2|4.792|19.2|38.19224|36|8|2",
                  "NULL|0|0|0|0|0|0|0|0|0|0|24|NULL|1|2|0|0|0|0|0|0",
              }));
    // Liver's 4 kg condemnation comes back as a second row of its group and also adds into 4002's
    // PESO_PROD_COND, 40 + 4 = 44; lot 5, whose lot parameter marks leftover, is the 6 kg leftover
    // of the white-offal row.
    EXPECT_EQ(r.project({"TIPO", "ORDENA_GRUPO", "GRUPO_PAI", "CODIGO_GRUPO", "GRUPO", "CAIXAS", "PESO_TOTAL_ENT",
                         "QUANTIDADE_GP_ENT", "PESO_GP_ENT", "CAIXAS_SOBRA_PERIODO", "PESO_SOBRA_PERIODO",
                         "PESO_CONDENACAO"}),
              (std::vector<std::string>{
                  "PRODUTO|0|1|1.01|Miúdos vermelhos|1|797|5|797|0|0|0",
                  "PRODUTO|0|1|1.01|Miúdos vermelhos|1|797|5|797|0|0|4",
                  "PRODUTO|0|1|1.02|Miúdos brancos|2|797|3|462|1|6|0",
                  "SUB-PRODUTO|1|2|2.01|Padrão|0|797|NULL|NULL|0|0|0",
              }));
}

TEST_F(ProductYieldQuery, WeightedYieldWithinTheParentGroup) {
    // Method 1 weights by the share of the parent group's 96 kg instead: 4001 is 0.5 × 20 / 96 =
    // 0.1041666667 and 4003 is 3 × 36 / 96 = 1.125.
    EXPECT_EQ(run(report_texts::kQSubRelatorio, 1).project({"CODIGO_PRODUTO", "RENDIMENTO_PONDERADO_PRODUTO"}),
              (std::vector<std::string>{"4001|0.1041666667", "4002|0.625", "4003|1.125", "NULL|0"}));
}

TEST_F(ProductYieldQuery, FiguresOfReprocessing) {
    const char* rows[] = {
        // a reprocessing order of line 10 consuming two deboning weighings of product 300 (group 1)
        "vorla_pcp.tabela_pcp VALUES (810, 10, 1, NULL, '05/12/2026', 'R', 'M')",
        "vorla_pcp.procedencia VALUES (1, 'Interna')",
        "vorla_pcp.ordem_producao VALUES (900, 810, 1)",
        "vorla_ven.produto VALUES (300, '3001', 'Dianteiro', 1, 0, 0, 40, 'SUB')",
        "vorla_pec.pesagem_desossa VALUES (300, NULL, 1, 900, NULL, 50)",
        "vorla_pec.pesagem_desossa VALUES (300, NULL, 1, 900, NULL, 50)",
        // and producing liver under its reprocessing standard yield
        "vorla_pcp.lote_entrada VALUES (6, 1, 401, 10, 1, 810, '05/12/2026', 4, 10, 1, 0, NULL)",
    };
    for (const char* row : rows) db.run(std::string("INSERT INTO ") + row);
    // Process R with pesoTotal 50 keeps only lot 6 of reprocessing order 810, and the standard
    // yield comes from the product's reprocessing column: 10 / 50 × 100 = 20, variation 20 − 1 =
    // 19, and 19 × 50 / 100 = 9.5 kg.
    sqltest::Result r = run(report_texts::kQSubRelatorio, 0, 16, "R", 50);
    EXPECT_EQ(r.project(kFigures),
              (std::vector<std::string>{
                  "4002|10|4|2.5|10|20|1|2.5|10|2.5|2.5|10|MIÚDOS|1|2|19|10|9.5|10|4|1",
                  "NULL|0|0|0|0|0|0|0|0|0|0|10|NULL|1|2|0|0|0|0|0|0",
              }));
    // The sub-product row has no group input weight, so its PESO_GP_ENT is NULL.
    EXPECT_EQ(r.project({"RENDIMENTO_PADRAO_PRODUTO", "PESO_TOTAL_ENT", "QUANTIDADE_TOTAL_ENT", "PESO_GP_ENT"}),
              (std::vector<std::string>{"1|50|1|50", "0|50|1|NULL"}));
}

TEST_F(ProductYieldQuery, OneDayRewriteGivesTheSameRows) {
    // Lot 2 is dated 6 December; removing it leaves only 5 December movements, so both texts read
    // the same data.
    db.run("DELETE vorla_pcp.lote_entrada WHERE id_lote_entrada = 2");  // the only movement of another day
    std::vector<std::string> range = run(report_texts::kQSubRelatorio, 0, 5).rows;
    // The rewritten text must give the same rows as the original query bound to the same single
    // day.
    EXPECT_EQ(run(yield_offal::queries::qSubRelatorioOneDay(report_texts::kQSubRelatorio), 0, 5).rows, range);
    // Three products and the empty sub-product row.
    EXPECT_EQ(range.size(), 4u);
}

}  // namespace

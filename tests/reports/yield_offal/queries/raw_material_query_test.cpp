// The raw-material query of the report on a small data set, with every figure
// worked out by hand from Oracle's rules: outer joins, '' as NULL, DECODE,
// exact division, ROUND, analytic sums, NULL ordering, binds and USER.
#include <gtest/gtest.h>

#include <cstdio>

#include "oracle_fixture.h"
#include "report_objects.h"
#include "report_query_texts.h"

namespace {

using sqltest::Bind;
using sqltest::OracleDb;

class RawMaterialQuery : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& ddl : report_texts::reportSchema()) db.run(ddl);
        // A carcass weighs peso1 + peso2: carcasses 1 and 2 make BOVINO's 210 + 250 = 460 kg and
        // carcass 3 VACA's 185 kg, while carcass 4, typed as rendering, shows 0 kg.
        const char* rows[] = {
            "vorla.empresas_permitidas VALUES (1)",
            "vorla_fis.empresa VALUES (1, 'Frigorífico Um')",
            "vorla_pcp.linha_producao VALUES (10, 'Abate', 'M', 1)",
            "vorla_pcp.linha_producao VALUES (20, 'Desossa', 'M', 1)",
            // carcasses: two BOVINO heads, one VACA head, one VACA head sent to rendering
            "vorla_pec.especie_gado VALUES (1, 'BOVINO', 'M', 100)",
            "vorla_pec.especie_gado VALUES (2, 'VACA', 'F', 101)",
            "vorla_pec.tipificacao_gado VALUES (1, 'NORMAL', 0)",
            "vorla_pec.tipificacao_gado VALUES (2, 'GRAXARIA', 1)",
            "vorla_ven.entidade VALUES (1)",
            "vorla_pec.propriedade_rural VALUES (1)",
            "vorla_pec.ordem_compra_gado VALUES (1, 1, 1, 10, 'OK')",
            "vorla_pec.ordem_compra_gado VALUES (2, 1, 1, 10, 'CA')",
            "vorla_pec.lote_abate VALUES (1, 1, '05/12/2026')",
            "vorla_pec.lote_abate VALUES (2, 2, '05/12/2026')",
            "vorla_pec.lote_abate VALUES (3, 1, '20/11/2026')",
            "vorla_pec.carcaca_pesagem VALUES (1, 1, 1, 1, 100, 110)",
            "vorla_pec.carcaca_pesagem VALUES (2, 1, 1, 1, 120, 130)",
            "vorla_pec.carcaca_pesagem VALUES (3, 2, 1, 1, 90, 95)",
            "vorla_pec.carcaca_pesagem VALUES (4, 2, 1, 2, 80, 70)",
            "vorla_pec.carcaca_pesagem VALUES (5, 1, 2, 1, 1, 1)",  // purchase order cancelled
            "vorla_pec.carcaca_pesagem VALUES (6, 1, 3, 1, 1, 1)",  // slaughtered before the period
            // deboning weighings of a reprocessing and a reclassification order
            "vorla_pcp.familia VALUES (1)",
            "vorla_pcp.procedencia VALUES (1, 'Interna')",
            "vorla_pcp.tabela_pcp VALUES (500, 20, 1, NULL, '10/12/2026', 'R', 'M')",
            "vorla_pcp.tabela_pcp VALUES (501, 20, 1, NULL, '10/12/2026', 'C', 'M')",
            "vorla_pcp.ordem_producao VALUES (600, 500, 1)",
            "vorla_pcp.ordem_producao VALUES (601, 501, 1)",
            "vorla_ven.produto VALUES (300, 3001, 'Dianteiro', NULL, 0, 0, 1, 'MIU')",
            "vorla_ven.produto VALUES (301, 3002, 'Traseiro', NULL, 0, 0, 2, 'MIU')",
            "vorla_pcp.parametro_lote VALUES (1, 1, 0)",
            "vorla_pcp.parametro_lote VALUES (2, 1, 1)",
            "vorla_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, quantidade) VALUES (700, 1, 5)",
            "vorla_pcp.lote_entrada (id_lote_entrada, id_parametro_lote, quantidade) VALUES (701, 2, 9)",
            "vorla_pec.pesagem_desossa VALUES (300, 700, 1, 600, NULL, 30)",
            "vorla_pec.pesagem_desossa VALUES (300, NULL, 1, 600, NULL, 20)",
            "vorla_pec.pesagem_desossa VALUES (301, 701, 1, 600, NULL, 99)",  // input lot is a leftover
            "vorla_pec.pesagem_desossa VALUES (301, NULL, 1, 601, NULL, 40)",
        };
        for (const char* row : rows) db.run(std::string("INSERT INTO ") + row);
    }

    std::vector<std::string> run(double linha, double empresa) {
        return db.rows(report_texts::kQRelatorio,
                       {{"cabecalho_linha", Bind::str(linha ? "20" : "< Todas >")},
                        {"DATA", Bind::date(sqltest::day(2026, 12, 1))},
                        {"data_final", Bind::date(sqltest::day(2026, 12, 16))},
                        {"codigo_empresa", Bind::num(empresa)},
                        {"id_tabela_pcp_mae", Bind::num(0)},
                        {"LINHA", Bind::num(linha)}});
    }

    // The period's bound dates come back as dates.
    static std::string header(const char* linhas, const char* empresa, const char* pesoTotal) {
        // Tail shared by every row after its own figures; pesoTotal is the sum of the weights of
        // every row returned.
        return std::string("|") + linhas + "|01/12/2026|16/12/2026|" + empresa + "|VORLA_TESTE|" + pesoTotal +
               "|<Todas>";
    }

    OracleDb db;
};

TEST_F(RawMaterialQuery, AllLinesAllCompanies) {
    // 735 = 460 + 185 + 40 + 50; each row's percent is its weight over that total, so BOVINO is
    // 460 / 735 × 100 = 62.585.
    std::string h = header("< Todas >", "< Todas >", "735");
    EXPECT_EQ(run(0, 0),
              (std::vector<std::string>{
                  "MATÉRIA-PRIMA|10|Abate|BOVINO|NORMAL|2|460|0|230|215|2|0|62.585|Produção|NULL|NULL|1" + h,
                  "MATÉRIA-PRIMA|10|Abate|VACA|GRAXARIA|1|0|1|0|215|0|1|0|Produção|NULL|NULL|1" + h,
                  "MATÉRIA-PRIMA|10|Abate|VACA|NORMAL|1|185|0|185|215|0|1|25.17|Produção|NULL|NULL|1" + h,
                  "MATÉRIA-PRIMA|20|Desossa|NULL|NULL|1|40|0|40|40|0|0|5.442|Reclassificação|Interna|3002 - Traseiro|0" + h,
                  "MATÉRIA-PRIMA|20|Desossa|NULL|NULL|2|50|0|25|25|0|0|6.803|Reprocesso|Interna|3001 - Dianteiro|5" + h,
              }));
}

// Chosen lines reach the query through the staging table, not through the LINHA bind alone.
TEST_F(RawMaterialQuery, StagedLinesAndCompany) {
    // Clears key 1 first so rows left from earlier runs in this session cannot add lines.
    db.run(report_texts::kLimpaClausulaIn, {{"Chave", Bind::num(1)}});
    db.run(report_texts::gravaClausulaIn("NUMERO ) "), {{"CHAVE", Bind::num(1)}, {"DADOS", Bind::str("20")}});
    std::string h = header("20", "1 -  Frigorífico Um", "90");
    EXPECT_EQ(run(1, 1),
              (std::vector<std::string>{
                  "MATÉRIA-PRIMA|20|Desossa|NULL|NULL|1|40|0|40|40|0|0|44.444|Reclassificação|Interna|3002 - Traseiro|0" + h,
                  "MATÉRIA-PRIMA|20|Desossa|NULL|NULL|2|50|0|25|25|0|0|55.556|Reprocesso|Interna|3001 - Dianteiro|5" + h,
              }));
    // No shown row belongs to company 2, so nothing comes back.
    EXPECT_TRUE(run(1, 2).empty());
    // Emptying the staging table while LINHA stays nonzero must give no rows rather than every
    // line.
    db.run(report_texts::kLimpaClausulaIn, {{"Chave", Bind::num(1)}});
    EXPECT_TRUE(run(1, 0).empty());  // lines chosen, none staged
}

}  // namespace

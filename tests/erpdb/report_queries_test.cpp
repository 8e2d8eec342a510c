// The report's two big queries on the seeded sample: raw material (Q_Relatorio)
// and products (Q_SubRelatorio), opened as the report form opens them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "db/database.h"
#include "db/query.h"
#include "rtl/datetime.h"
#include "rtl/format_settings.h"
#include "rtl/number_format.h"
#include "rtl/text.h"
#include "sample_database.h"
#include "yield_offal/query_texts.h"
#include "testsupport/format_settings.h"

namespace {

// Each query finds its database by the component name "Data_Base". start_ and end_ span the whole
// sample period, and brazilian_ keeps the module's number format for the fixture's lifetime.
class ReportQueries : public ::testing::Test {
protected:
    void SetUp() override {
        database_.setParamsText("SERVER NAME=" + erpdbtest::sampleDatabase());
        start_ = erpdbtest::sampleOptions().start;
        // The range includes both ends: with seven days, end_ is start_ plus 6.
        end_ = rtl::DateTime(start_.days + erpdbtest::sampleOptions().days - 1);
    }

    // Stages the production lines under key 1, as the report form does.
    void stageLines(const std::vector<double>& lines) {
        // Clears key 1 and then inserts one row per line under it. An empty vector leaves key 1
        // with no rows, which the report treats as no line chosen.
        db::Query q("Data_Base");
        q.setSqlText("DELETE VORLA.CLAUSULA_IN WHERE CHAVE = :Chave");
        q.paramByName("Chave").setAsInteger(1);
        q.execSql();
        // Each line is bound as text through floatToStr, so under the fixture's settings it is
        // formatted the way the module formats numbers.
        q.setSql({"INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , ", "NUMERO ) ", "VALUES ( :CHAVE , :DADOS )"});
        for (double line : lines) {
            q.paramByName("CHAVE").setAsInteger(1);
            q.paramByName("DADOS").setAsString(rtl::floatToStr(line));
            q.execSql();
        }
    }

    // A nonzero linha filters by the lines staged under key 1. The heading text only fills a
    // display parameter. mae 0 asks for every parent table.
    void openRelatorio(db::Query& q, double empresa, int linha, double mae = 0) {
        q.setSqlText(yield_offal::queries::qRelatorio());
        q.paramByName("cabecalho_linha").setAsString(linha ? "6" : "< Todas >");
        q.paramByName("DATA").setAsDate(start_);
        q.paramByName("data_final").setAsDate(end_);
        q.paramByName("codigo_empresa").setAsFloat(empresa);
        q.paramByName("id_tabela_pcp_mae").setAsFloat(mae);
        q.paramByName("LINHA").setAsInteger(linha);
        q.open();
    }

    // Company 1, every line and a total weight of 100000 are fixed. oneDay swaps in the text built
    // by qSubRelatorioOneDay and binds data_fim to start_.
    void openSubRelatorio(db::Query& q, const std::string& processo, double metodo, const std::string& ordem = "C",
                          bool oneDay = false) {
        const std::string_view design = yield_offal::queries::qSubRelatorio();
        q.setSqlText(oneDay ? yield_offal::queries::qSubRelatorioOneDay(design) : std::string(design));
        q.paramByName("DATA").setAsDate(start_);
        q.paramByName("data_fim").setAsDate(oneDay ? start_ : end_);
        q.paramByName("codigo_empresa").setAsFloat(1);
        q.paramByName("id_tabela_pcp_mae").setAsFloat(0);
        q.paramByName("LINHA").setAsInteger(0);
        q.paramByName("TIPO_PROCESSO").setAsString(processo);
        q.paramByName("ordena_por").setAsString(ordem);
        q.paramByName("peso_total").setAsFloat(100000);
        q.paramByName("METODO_RENDIMENTO_PONDERADO").setAsFloat(metodo);
        q.open();
    }

    // Rows keyed by product code (group code for the placeholder rows).
    static std::map<std::string, std::map<std::string, std::string>> byProduct(db::Query& q) {
        std::map<std::string, std::map<std::string, std::string>> rows;
        for (q.first(); !q.eof(); q.next()) {
            auto& row = rows[q.fieldByName("CODIGO_PRODUTO").isNull() ? "G" + q.fieldByName("CODIGO_GRUPO").asString()
                                                                      : q.fieldByName("CODIGO_PRODUTO").asString()];
            for (const auto& f : q.fields()) row[f->fieldName()] = f->asString();
        }
        return rows;
    }

    db::Database database_{"Data_Base"};
    rtl::DateTime start_, end_;
    testsupport::ScopedFormatSettings brazilian_;  // the module's separators, as numbers show below
};

TEST_F(ReportQueries, RawMaterialOfEveryProcess) {
    db::Query q("Data_Base");
    openRelatorio(q, 1, 0);
    ASSERT_FALSE(q.isEmpty());
    // The report form expects exactly 24 columns from the raw-material query.
    EXPECT_EQ(q.fieldCount(), 24);
    std::set<std::string> processes;
    double pesos = 0;
    int graxaria = 0;
    for (; !q.eof(); q.next()) {
        processes.insert(q.fieldByName("TIPO_PROCESSO").asString());
        pesos += q.fieldByName("PESO").asFloat();
        // Rows of heads sent to rendering carry heads only: their weight is 0 and CABECAS equals
        // CABECA_GRAXARIA.
        if (q.fieldByName("CABECA_GRAXARIA").asInteger() > 0) {
            ++graxaria;
            EXPECT_EQ(q.fieldByName("PESO").asFloat(), 0);
            EXPECT_EQ(q.fieldByName("CABECAS").asInteger(), q.fieldByName("CABECA_GRAXARIA").asInteger());
        }
        // Production rows describe a species and have no raw material, and their male and female
        // heads add up to CABECAS. Reclassification and reprocessing rows are the other way round.
        if (q.fieldByName("TIPO_PROCESSO").asString() == "Produção") {
            EXPECT_TRUE(q.fieldByName("MATERIA_PRIMA").isNull());
            EXPECT_EQ(q.fieldByName("TOTAL_CABECA_MACHO").asInteger() + q.fieldByName("TOTAL_CABECA_FEMEA").asInteger(),
                      q.fieldByName("CABECAS").asInteger());
        } else {
            EXPECT_TRUE(q.fieldByName("DESCRICAO_ESPECIE").isNull());
            EXPECT_FALSE(q.fieldByName("MATERIA_PRIMA").isNull());
        }
    }
    EXPECT_EQ(processes, (std::set<std::string>{"Produção", "Reclassificação", "Reprocesso"}));
    EXPECT_GT(graxaria, 0);
    // The summary columns are read from the first row. PESO_TOTAL there must equal the sum of PESO
    // over every row.
    q.first();
    EXPECT_NEAR(q.fieldByName("PESO_TOTAL").asFloat(), pesos, 1e-6);
    EXPECT_EQ(q.fieldByName("P_EMPRESA").asString(), "1 -  FRIGORIFICO VALE DO BOI LTDA");
    EXPECT_EQ(q.fieldByName("P_TABELA_MAE").asString(), "<Todas>");
    EXPECT_EQ(q.fieldByName("NOME_USUARIO").asString(), "VORLA");
    EXPECT_EQ(q.fieldByName("P_DATA_MOVIMENTO").dataType(), db::FieldType::DateTime);
    EXPECT_EQ(q.fieldByName("P_DATA_MOVIMENTO").asDateTime(), start_);

    // Company 0 and parent 6001 change only the heading columns: all companies, and the parent
    // table's code with its description.
    openRelatorio(q, 0, 0, 6001);
    EXPECT_EQ(q.fieldByName("P_EMPRESA").asString(), "< Todas >");
    EXPECT_EQ(q.fieldByName("P_TABELA_MAE").asString(), "6001 - PROGRAMACAO SEMANA 1 - REPROCESSO");
}

TEST_F(ReportQueries, ChosenLinesComeFromTheStagingTable) {
    db::Query q("Data_Base");
    stageLines({6});
    q.close();
    openRelatorio(q, 1, 1);
    ASSERT_FALSE(q.isEmpty());
    for (; !q.eof(); q.next()) EXPECT_EQ(q.fieldByName("ID_LINHA_PRODUCAO").asInteger(), 6);

    // An empty staging table with LINHA set gives no rows at all; the query does not fall back to
    // every line.
    stageLines({});
    q.close();
    openRelatorio(q, 1, 1);
    EXPECT_TRUE(q.isEmpty());
}

TEST_F(ReportQueries, ProductsOfOrdinaryProduction) {
    db::Query q("Data_Base");
    openSubRelatorio(q, "P", 0);
    // The report form expects exactly 57 columns from the products query.
    ASSERT_EQ(q.fieldCount(), 57);
    auto rows = byProduct(q);
    ASSERT_TRUE(rows.count("10010"));
    const auto& figado = rows["10010"];
    EXPECT_EQ(figado.at("TIPO"), "PRODUTO");
    EXPECT_GT(rtl::strToFloat(figado.at("PESO")), 0);
    EXPECT_GT(rtl::strToFloat(figado.at("RENDIMENTO")), 0.5);
    EXPECT_LT(rtl::strToFloat(figado.at("RENDIMENTO")), 3);
    // The figures are compared as the text the current settings produce, so "0" means an exact
    // zero.
    EXPECT_NE(figado.at("PESO_CONDENACAO"), "0");

    // Condemnations only: zeros except the condemnation columns.
    const auto& mocoto = rows.at("10110");
    EXPECT_EQ(mocoto.at("PESO"), "0");
    EXPECT_EQ(mocoto.at("PESO_PROD_COND"), "0");
    EXPECT_NE(mocoto.at("PESO_CONDENACAO"), "0");
    // Earlier leftovers used without production: negative boxes, no weight.
    const auto& miolo = rows.at("10120");
    EXPECT_LT(rtl::strToFloat(miolo.at("CAIXAS")), 0);
    EXPECT_EQ(miolo.at("PESO"), "0");
    EXPECT_NE(miolo.at("PESO_SOBRA_ANTERIOR"), "0");
    // Standard and complementary groups: placeholder rows of zeros, last in their kind.
    for (const char* g : {"G9,001", "G9,002"}) {
        ASSERT_TRUE(rows.count(g)) << g;
        EXPECT_EQ(rows[g].at("ORDENA_GRUPO"), "1");
        EXPECT_EQ(rows[g].at("RENDIMENTO"), "0");
    }
    // Kinds in order, products before the placeholder rows.
    q.first();
    EXPECT_EQ(q.fieldByName("TIPO").asString(), "PRODUTO");
    q.last();
    EXPECT_EQ(q.fieldByName("TIPO").asString(), "SUB-PRODUTO");
    EXPECT_EQ(q.fieldByName("ORDENA_GRUPO").asInteger(), 1);
}

// Method 0 and method 1 must agree on RENDIMENTO and differ in the weighted column for at least
// one product. Ordering by "R" must give the same rows as ordering by "C", which the maps show
// because they ignore row order.
TEST_F(ReportQueries, WeightedYieldMethodAndOrderingChangeOnlyTheirColumns) {
    db::Query group("Data_Base"), parent("Data_Base"), byName("Data_Base");
    openSubRelatorio(group, "P", 0);
    openSubRelatorio(parent, "P", 1);
    openSubRelatorio(byName, "P", 0, "R");
    auto a = byProduct(group), b = byProduct(parent), c = byProduct(byName);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, c);  // same rows, other order
    int differing = 0;
    for (const auto& [code, row] : a) {
        EXPECT_EQ(row.at("RENDIMENTO"), b.at(code).at("RENDIMENTO")) << code;
        differing += row.at("RENDIMENTO_PONDERADO_PRODUTO") != b.at(code).at("RENDIMENTO_PONDERADO_PRODUTO");
    }
    EXPECT_GT(differing, 0);

    // For group "1,002", the descriptions in code order must come out in a different order from
    // the name ordering, and sorting them must give exactly the name ordering.
    std::vector<std::string> codes, names;
    for (group.first(); !group.eof(); group.next())
        if (group.fieldByName("CODIGO_GRUPO").asString() == "1,002") codes.push_back(group.fieldByName("DESCRICAO").asString());
    for (byName.first(); !byName.eof(); byName.next())
        if (byName.fieldByName("CODIGO_GRUPO").asString() == "1,002") names.push_back(byName.fieldByName("DESCRICAO").asString());
    EXPECT_NE(codes, names);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, names);
}

TEST_F(ReportQueries, ProductsOfReprocessingAndTheOneDayForm) {
    db::Query q("Data_Base");
    openSubRelatorio(q, "R", 1);
    auto rows = byProduct(q);
    ASSERT_TRUE(rows.count("10130"));
    EXPECT_GT(rtl::strToFloat(rows["10130"].at("PESO")), 0);
    // Compared as formatted text: the standard for reprocessing products is 92.
    EXPECT_EQ(rows["10130"].at("RENDIMENTO_PADRAO_PRODUTO"), "92");  // the reprocessing standard

    db::Query ranged("Data_Base"), oneDay("Data_Base");
    // Setting end_ to start_ makes the ranged query cover one day, the same day as the one-day
    // form. end_ is restored afterwards for the rest of this test.
    const rtl::DateTime saved = end_;
    end_ = start_;
    openSubRelatorio(ranged, "P", 0);
    openSubRelatorio(oneDay, "P", 0, "C", true);
    end_ = saved;
    EXPECT_FALSE(ranged.isEmpty());
    EXPECT_EQ(byProduct(ranged), byProduct(oneDay));
}

// The translator's plan rewrites change how SQLite runs the texts, never a
// figure: every row and column in order, for each process section, method and
// the one-day form, against the plain translation on a second connection.
TEST_F(ReportQueries, PlanRewritesKeepEveryFigure) {
    // This connection differs from the fixture's only by PLAN REWRITES=off, so any difference in
    // the rows comes from the rewrites.
    db::Database plain("Plain");
    plain.setParamsText("SERVER NAME=" + erpdbtest::sampleDatabase() + "\nPLAN REWRITES=off");
    // Joins every field with "|" and keeps the row order, so unlike byProduct it also catches rows
    // that are reordered or duplicated.
    auto allRows = [](db::Query& q) {
        std::vector<std::string> rows;
        for (q.first(); !q.eof(); q.next()) {
            std::string row;
            for (const auto& f : q.fields()) row += f->asString() + "|";
            rows.push_back(row);
        }
        return rows;
    };
    struct Run {
        const char* processo;
        double metodo;
        bool oneDay;
    };
    // The four runs cover production with each method, reprocessing, and production in the one-day
    // form.
    for (const Run& run : {Run{"P", 0, false}, Run{"P", 1, false}, Run{"R", 0, false}, Run{"P", 0, true}}) {
        SCOPED_TRACE(std::string(run.processo) + (run.oneDay ? " one day" : ""));
        db::Query rewritten("Data_Base"), plainQuery("Plain");
        openSubRelatorio(rewritten, run.processo, run.metodo, "C", run.oneDay);
        openSubRelatorio(plainQuery, run.processo, run.metodo, "C", run.oneDay);
        const auto rows = allRows(rewritten);
        EXPECT_FALSE(rows.empty());
        EXPECT_EQ(rows, allRows(plainQuery));
    }
    // The raw-material query gets the same comparison, with company 1 and every line.
    db::Query rewritten("Data_Base"), plainQuery("Plain");
    openRelatorio(rewritten, 1, 0);
    openRelatorio(plainQuery, 1, 0);
    EXPECT_EQ(allRows(rewritten), allRows(plainQuery));
}

}  // namespace

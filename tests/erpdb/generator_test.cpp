// The sample plant: same options give the same rows, and the rows cover the
// cases the report's queries tell apart.
#include <gtest/gtest.h>


#include "db/driver.h"
#include "erpdb/database_file.h"
#include "erpdb/tsv_output.h"
#include "sample_database.h"
#include "testsupport/scratch_directory.h"

namespace {

// Every row of the tables the report reads, as text.
std::string fingerprint(db::Connection& c) {
    // Appends every value of every listed table followed by a tab, so two databases match only if
    // each table yields the same values in the order its plain select returns them.
    std::string all;
    for (const char* table : {"vorla_pec.carcaca_pesagem", "vorla_pcp.lote_entrada", "vorla_pec.pesagem_desossa",
                              "vorla_mat.conta_corrente_estoque", "vorla_pcp.movimento_condenacao",
                              "vorla_ven.requisicao_produto_item", "vorla_pec.ordem_compra_gado"}) {
        // The table name is joined into the text and no parameters are bound; a table missing from
        // the schema makes execute fail here.
        auto cursor = c.execute(std::string("select * from ") + table, {});
        while (cursor->next())
            for (int i = 0; i < cursor->columnCount(); ++i) all += erpdb::tsvValue(cursor->value(i)) + "\t";
    }
    return all;
}

// Creates a new file at dir/name. The schema must exist before seeding, so createSchema runs
// first. The result is the fingerprint of that file.
std::string seeded(const std::string& dir, const std::string& name, erpdb::SeedOptions options) {
    const std::string path = dir + "/" + name;
    auto c = erpdb::openDatabase(path, true);
    erpdb::createSchema(*c);
    erpdb::seed(*c, options);
    return fingerprint(*c);
}

// The check depends only on the options: equal options in two separate files must give equal
// fingerprints, and changing only the seed must change them.
TEST(SampleGenerator, SameOptionsGiveTheSameRows) {
    const testsupport::ScratchDirectory scratch;
    const std::string& dir = scratch.path();
    erpdb::SeedOptions options = erpdbtest::sampleOptions();
    // Two days instead of the sample's seven keeps the three seedings small.
    options.days = 2;
    const std::string a = seeded(dir, "a.db", options);
    EXPECT_EQ(a, seeded(dir, "b.db", options));
    // sampleOptions uses seed 7, so this run differs from the first two only in its seed.
    options.seed = 8;
    EXPECT_NE(a, seeded(dir, "c.db", options));
}

// Default options with days set to 0 must make seed throw instead of writing an empty period.
TEST(SampleGenerator, RejectsEmptyPeriods) {
    const testsupport::ScratchDirectory dir;
    auto c = erpdb::openDatabase(dir.file("x.db"), true);
    erpdb::createSchema(*c);
    erpdb::SeedOptions options;
    options.days = 0;
    EXPECT_ANY_THROW(erpdb::seed(*c, options));
}

// Runs on the shared sample. Each query picks out one case the report handles separately, and the
// sample must contain at least one row for it.
TEST(SampleGenerator, CoversTheCasesTheReportTellsApart) {
    auto c = erpdb::openDatabase(erpdbtest::sampleDatabase());
    const char* cases[] = {
        "select 1 from vorla_pec.ordem_compra_gado where situacao = 'CA'",
        "select 1 from vorla_pec.carcaca_pesagem c, vorla_pec.tipificacao_gado t "
        "where c.id_tipificacao_gado = t.id_tipificacao_gado and t.graxaria = 1",
        "select 1 from vorla_pec.ordem_compra_gado o, vorla_pcp.linha_producao l "
        "where o.id_linha_producao = l.id_linha_producao and l.tipo_processo <> 'M'",
        "select 1 from vorla_pcp.parametros where metodo_rendimento_ponderado = 0",
        "select 1 from vorla_pcp.parametros where metodo_rendimento_ponderado = 1",
        "select 1 from vorla_pcp.tabela_pcp where operacao = 'R'",
        "select 1 from vorla_pcp.tabela_pcp where operacao = 'C'",
        "select 1 from vorla_pcp.tabela_pcp where origem <> 'M'",
        "select 1 from vorla_pcp.tabela_pcp where id_tabela_pcp_mae is null",
        "select 1 from vorla_pcp.lote_entrada where cancelado = 1 and trunc(data_cancelamento) = data_producao",
        "select 1 from vorla_pcp.lote_entrada where cancelado = 1 and trunc(data_cancelamento) > data_producao",
        "select 1 from vorla_pcp.lote_entrada where producao = 0",
        "select 1 from vorla_pcp.lote_entrada where id_parametro_lote = 3",
        "select 1 from vorla_pcp.lote_entrada l, vorla_ven.requisicao_produto_item i "
        "where l.id_lote_entrada = i.id_lote_entrada and l.data_producao < to_date('04/03/2024')",
        "select 1 from vorla_pec.pesagem_desossa p, vorla_pcp.lote_entrada l "
        "where p.id_lote_entrada = l.id_lote_entrada and l.id_parametro_lote = 2",
        "select 1 from vorla_pec.pesagem_desossa where id_lote_entrada is null",
        "select 1 from vorla_pcp.movimento_condenacao where sequencial_produto = 1011",
        "select 1 from vorla_pcp.grupo where apuracao_rendimento = 'R'",
        "select 1 from vorla_pcp.grupo where apuracao_rendimento = 'D'",
        "select 1 from vorla_mat.v_conta_corrente_estoque cc where not exists "
        "(select 1 from vorla_ven.conta_corrente_produto cp where cp.conta_corrente_estoque = cc.sequencial_material)",
        "select 1 from vorla_mat.v_conta_corrente_estoque where operacao <> 'E'",
    };
    // next() returning true means at least one row matched; the query text is streamed so a
    // failure names the missing case.
    for (const char* text : cases) EXPECT_TRUE(c->execute(text, {})->next()) << text;
}

}  // namespace

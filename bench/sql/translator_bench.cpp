// Translation time of the largest text the module sends (the product-yield
// query): targets under 2 ms translated and under 50 us from the cache.
#include <benchmark/benchmark.h>

#include "report_objects.h"
#include "report_query_texts.h"
#include "sql/translator.h"

namespace {

// Each benchmark builds its own catalog by passing every table definition in kObjects, then the
// temporary clausula_in table, through translateOracle, so the timed queries resolve against these
// tables.
std::shared_ptr<sql::Catalog> reportCatalog() {
    auto catalog = std::make_shared<sql::Catalog>();
    for (const char* spec : report_texts::kObjects) sql::translateOracle(report_texts::createTable(spec), *catalog);
    sql::translateOracle("CREATE GLOBAL TEMPORARY TABLE vorla.clausula_in (chave NUMBER(10) NOT NULL, numero NUMBER, "
                         "caracter VARCHAR2(4000), data DATE) ON COMMIT PRESERVE ROWS",
                         *catalog);
    return catalog;
}

void BM_TranslateProductYieldQuery(benchmark::State& state) {
    auto catalog = reportCatalog();
    const std::string& text = report_texts::kQSubRelatorio;
    for (auto _ : state) benchmark::DoNotOptimize(sql::translateOracle(text, *catalog));
    // Iterations times text length gives the bytes figure, so the report adds a bytes-per-second
    // rate beside the time per translation.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TranslateProductYieldQuery)->Unit(benchmark::kMicrosecond);

void BM_TranslateProductYieldQueryCached(benchmark::State& state) {
    sql::Translator translator(reportCatalog());
    const std::string& text = report_texts::kQSubRelatorio;
    // This untimed first call puts the text through the translator once before the loop, so every
    // timed call repeats a text it has already seen.
    translator.translate(text);
    for (auto _ : state) benchmark::DoNotOptimize(translator.translate(text));
}
BENCHMARK(BM_TranslateProductYieldQueryCached)->Unit(benchmark::kMicrosecond);

void BM_TranslateRawMaterialQuery(benchmark::State& state) {
    auto catalog = reportCatalog();
    // Without SetBytesProcessed, only the time per translation is reported here.
    for (auto _ : state) benchmark::DoNotOptimize(sql::translateOracle(report_texts::kQRelatorio, *catalog));
}
BENCHMARK(BM_TranslateRawMaterialQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

// Nothing here draws text, so the plain benchmark main suffices, with no Qt application.
BENCHMARK_MAIN();

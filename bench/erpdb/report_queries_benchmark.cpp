// The report's two big queries over one month of the 2,000-head plant, opened
// through the database access layer as the report form opens them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "db/database.h"
#include "db/query.h"
#include "erpdb/database_file.h"
#include "rtl/datetime.h"
#include "yield_offal/query_texts.h"

namespace {

// Holds a one-month plant database starting 1 January 2024 in a fixed temp folder; construction
// wipes that folder first, so a file left there is never reused.
struct MonthDatabase {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "offal-bench-erpdb-month";
    std::string path = (dir / "plant.db").string();
    MonthDatabase() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto connection = erpdb::openDatabase(path, true);
        erpdb::createSchema(*connection);
        erpdb::SeedOptions options;
        options.start = rtl::encodeDate(2024, 1, 1);
        erpdb::seed(*connection, options);
    }
    // Removes the folder again when the static instance is destroyed at exit.
    ~MonthDatabase() { std::filesystem::remove_all(dir); }
};

// Built on first use; both benchmarks read the same file.
const MonthDatabase& month() {
    static MonthDatabase m;
    return m;
}

void RawMaterial(benchmark::State& state) {
    // The query finds its database by the name "Data_Base", so the Database object is declared
    // first and outlives the query.
    db::Database database("Data_Base");
    database.setParamsText("SERVER NAME=" + month().path);
    db::Query q("Data_Base");
    q.setSqlText(yield_offal::queries::qRelatorio());
    q.paramByName("cabecalho_linha").setAsString("< Todas >");
    q.paramByName("DATA").setAsDate(rtl::encodeDate(2024, 1, 1));
    // The period runs from 1 to 30 January.
    q.paramByName("data_final").setAsDate(rtl::encodeDate(2024, 1, 30));
    q.paramByName("codigo_empresa").setAsFloat(0);
    q.paramByName("id_tabela_pcp_mae").setAsFloat(0);
    q.paramByName("LINHA").setAsInteger(0);
    for (auto _ : state) {
        // Closing before opening makes every iteration run the statement again instead of finding
        // the query already open.
        q.close();
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    // The record count of the last open, i.e. the rows the report query returned.
    state.counters["rows"] = q.recordCount();
}

void Products(benchmark::State& state) {
    db::Database database("Data_Base");
    database.setParamsText("SERVER NAME=" + month().path);
    db::Query q("Data_Base");
    q.setSqlText(yield_offal::queries::qSubRelatorio());
    q.paramByName("DATA").setAsDate(rtl::encodeDate(2024, 1, 1));
    q.paramByName("data_fim").setAsDate(rtl::encodeDate(2024, 1, 30));
    q.paramByName("codigo_empresa").setAsFloat(0);
    q.paramByName("id_tabela_pcp_mae").setAsFloat(0);
    q.paramByName("LINHA").setAsInteger(0);
    // Arg(0) runs with "P" and Arg(1) with "R"; both runs are registered below.
    q.paramByName("TIPO_PROCESSO").setAsString(state.range(0) ? "R" : "P");
    q.paramByName("ordena_por").setAsString("C");
    q.paramByName("peso_total").setAsFloat(1e7);
    q.paramByName("METODO_RENDIMENTO_PONDERADO").setAsFloat(0);
    for (auto _ : state) {
        q.close();
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.counters["rows"] = q.recordCount();
}

}  // namespace

BENCHMARK(RawMaterial)->Unit(benchmark::kMillisecond);
BENCHMARK(Products)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

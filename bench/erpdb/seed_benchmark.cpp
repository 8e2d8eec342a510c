// Seeding the sample plant: one month of a 2,000-head-per-day plant into a
// new database file. Targets: under 30 s and a file under 200 MB. Reports the
// file size and the rows written as counters.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "erpdb/database_file.h"
#include "rtl/datetime.h"

namespace {

void SeedOneMonth(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "offal-bench-erpdb";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "plant.db").string();
    erpdb::SeedOptions options;
    options.start = rtl::encodeDate(2024, 1, 1);
    options.days = 30;
    options.headsPerDay = static_cast<int>(state.range(0));
    long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        auto connection = erpdb::openDatabase(path, true);
        erpdb::createSchema(*connection);
        state.ResumeTiming();
        rows = 0;
        for (const auto& [table, count] : erpdb::seed(*connection, options)) rows += count;
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    state.counters["rows"] = static_cast<double>(rows);
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(SeedOneMonth)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();

// Splitting scripts for `erpdb exec`: time grows with the script's length,
// not with its square (aim: the time per line stays flat from 5,000 to
// 80,000 lines, for one long PL/SQL block as for many short statements).
#include <benchmark/benchmark.h>

#include <string>

#include "erpdb/script.h"

namespace {

void BM_SplitOneLongBlock(benchmark::State& state) {
    std::string script = "BEGIN\n";
    for (int64_t i = 0; i < state.range(0); ++i) script += "  INSERT INTO vorla.nota VALUES (1, 'x', NULL);\n";
    script += "END;\n/\n";
    for (auto _ : state) benchmark::DoNotOptimize(erpdb::splitScript(script));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitOneLongBlock)->RangeMultiplier(2)->Range(5000, 80000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_SplitManyStatements(benchmark::State& state) {
    std::string script;
    for (int64_t i = 0; i < state.range(0); ++i) script += "-- row\nINSERT INTO vorla.nota VALUES (1, 'x', NULL);\n";
    for (auto _ : state) benchmark::DoNotOptimize(erpdb::splitScript(script));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SplitManyStatements)->RangeMultiplier(2)->Range(5000, 80000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Word wrap of a stretching text: one unbreakable word is cut into pieces in
// time that grows with its length, not with its square (aim: the time per
// character stays flat from 25,000 to 200,000 characters; a 200,000-character
// word under 1 s).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench/qt_benchmarks.h"
#include "report/text_metrics.h"
#include "report/units.h"

namespace {

void BM_WrapOneLongWord(benchmark::State& state) {
    const QString word(static_cast<qsizetype>(state.range(0)), QLatin1Char('W'));
    report::TextMetrics metrics;
    const report::FontSpec font{"Arial", 8, false, false, false};
    for (auto _ : state) benchmark::DoNotOptimize(metrics.wrap(word, font, report::mm(40)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrapOneLongWord)->RangeMultiplier(2)->Range(25000, 200000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_WrapManyWords(benchmark::State& state) {
    QString text;
    for (int i = 0; i < state.range(0) / 8; ++i) text += QStringLiteral("palavra ");
    report::TextMetrics metrics;
    const report::FontSpec font{"Arial", 8, false, false, false};
    for (auto _ : state) benchmark::DoNotOptimize(metrics.wrap(text, font, report::mm(40)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WrapManyWords)->RangeMultiplier(2)->Range(25000, 200000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runQtBenchmarks<QGuiApplication>(argc, argv); }

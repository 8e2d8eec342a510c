#pragma once
// The main() of a benchmark program that needs Qt: the registered benchmarks
// run inside an App (QApplication for widgets, QGuiApplication for painting
// alone), offscreen unless a platform is set.
//
//   int main(int argc, char** argv) { return bench::runQtBenchmarks<QApplication>(argc, argv); }
#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace bench {

template <class App>
int runQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

// The multi-select lookup on a 1,000,000-row table, through the real dialog:
// from the call until the first rows are on screen (the search at show), and
// a search by Enter in the search field until the grid has repainted. The
// counters give wall and CPU milliseconds and the rows read from the
// statement at each point: a grid that reads as it shows needs a screen of
// rows, not the table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <ctime>

#include "bench/qt_benchmarks.h"
#include "db/query.h"
#include "lookup/pesquisa_global5_report.h"
#include "numbered_rows_database.h"
#include "ui/application.h"

namespace {

constexpr int kRows = 1000000;

NumberedRowsDatabase& database() {
    static NumberedRowsDatabase rows(kRows);
    return rows;
}

double cpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Wall and CPU time from construction.
struct Stopwatch {
    QElapsedTimer wall;
    double cpuStart = cpuMilliseconds();
    Stopwatch() { wall.start(); }
    double wallMs() const { return static_cast<double>(wall.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return cpuMilliseconds() - cpuStart; }
};

void paintNow(QWidget* window) {
    QApplication::processEvents();
    window->repaint();
    QApplication::processEvents();
}

void BM_SearchAMillionRows(benchmark::State& state) {
    database();
    ui::Application app;
    app.createForm(lookup::F_PesquisaGlobal5Report);
    auto* f = lookup::F_PesquisaGlobal5Report.data();
    double showWall = 0, showCpu = 0, searchWall = 0, searchCpu = 0;
    int rowsAtShow = 0, rowsAfterSearch = 0;
    for (auto _ : state) {
        f->parametrosPesquisa.Sql = "SELECT 0 SEL, numero, descricao, grupo FROM item ORDER BY numero";
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        const Stopwatch call;
        QTimer::singleShot(0, f, [&] {
            paintNow(f);
            showWall = call.wallMs();
            showCpu = call.cpuMs();
            rowsAtShow = f->Query->fetchedCount();

            f->setActiveControl(f->Word_Search);
            f->Word_Search->setText("9");  // "Contendo": about half of the rows
            const Stopwatch search;
            QTest::keyClick(f->Word_Search, Qt::Key_Return);
            paintNow(f);
            searchWall = search.wallMs();
            searchCpu = search.cpuMs();
            rowsAfterSearch = f->Query->fetchedCount();
            f->setModalResult(ui::ModalResult::Cancel);
        });
        f->Open();
    }
    state.counters["show_wall_ms"] = showWall;
    state.counters["show_cpu_ms"] = showCpu;
    state.counters["rows_read_at_show"] = rowsAtShow;
    state.counters["search_wall_ms"] = searchWall;
    state.counters["search_cpu_ms"] = searchCpu;
    state.counters["rows_read_by_search"] = rowsAfterSearch;
    lookup::F_PesquisaGlobal5Report->free();
}
BENCHMARK(BM_SearchAMillionRows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runQtBenchmarks<QApplication>(argc, argv); }

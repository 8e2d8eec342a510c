// The multi-select lookup on a 100,000-row result, through the real dialog:
// opening it (the statement runs three times; the grid reads a screen of
// rows), a click on "Selecionar Todos" (every row marked, those not read yet
// when they arrive, and the grid repainted: the time the window does not
// answer), a click on "Inverter Seleção", and confirming (the rest of the
// rows read and the list of the 100,000 keys built). Counters give each
// click's time and the length of the returned list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "bench/qt_benchmarks.h"
#include "lookup/pesquisa_global5_report.h"
#include "numbered_rows_database.h"
#include "ui/application.h"

namespace {

constexpr int kRows = 100000;

NumberedRowsDatabase& database() {
    static NumberedRowsDatabase rows(kRows);
    return rows;
}

// Milliseconds a click takes until the window has painted its result.
double timedClick(QWidget* button, QWidget* window) {
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button, Qt::LeftButton);
    window->repaint();
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void BM_MarkAllAndReturnTheKeys(benchmark::State& state) {
    database();
    ui::Application app;
    app.createForm(lookup::F_PesquisaGlobal5Report);
    auto* f = lookup::F_PesquisaGlobal5Report.data();
    double markAll = 0;
    double invert = 0;
    size_t keys = 0;
    for (auto _ : state) {
        f->parametrosPesquisa.Sql = "SELECT 0 SEL, numero, descricao, grupo FROM item ORDER BY numero";
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        QTimer::singleShot(0, f, [&] {
            QApplication::processEvents();
            markAll = timedClick(f->b_SelecionarTodos, f);
            invert = timedClick(f->b_InverterSelecao, f);
            timedClick(f->b_InverterSelecao, f);
            f->setModalResult(ui::ModalResult::OK);
        });
        const auto list = f->Open();
        keys = list ? list->size() : 0;
    }
    state.counters["mark_all_ms"] = markAll;
    state.counters["invert_ms"] = invert;
    state.counters["keys"] = static_cast<double>(keys);
    lookup::F_PesquisaGlobal5Report->free();
}
BENCHMARK(BM_MarkAllAndReturnTheKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::runQtBenchmarks<QApplication>(argc, argv); }

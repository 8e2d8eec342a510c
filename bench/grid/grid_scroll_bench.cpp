// The classic data grid on a 100,000-row query: showing it (the query reads
// on demand), going to the last row at once (Ctrl+End reads the rest), and
// dragging the scroll bar to the bottom again and again until every row has
// been read, packet by packet. Counters give the rows read when the grid first
// shows and the rows the grid holds at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include "bench/qt_benchmarks.h"
#include "db/data_source.h"
#include "db/query.h"
#include "grid/db_grid.h"
#include "scroll_bench.h"

namespace {

struct GridOverQuery {
    explicit GridOverQuery(bool onDemand) {
        query.setFetchOnDemand(onDemand);
        query.setSqlText("SELECT numero, descricao, grupo FROM item ORDER BY numero");
        source.setDataSet(&query);
        grid.setDataSource(&source);
        grid.resize(540, 360);
        grid.show();
    }
    db::Query query{"Data_Base"};
    db::DataSource source;
    grid::DBGrid grid{nullptr};
};

void pressOnGrid(grid::DBGrid& grid, int key, Qt::KeyboardModifiers mods) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(&grid, &press);
}

// Opening and showing: on demand (the grid's way) and reading every row first.
void BM_OpenAndShow(benchmark::State& state) {
    database();
    int fetched = 0;
    for (auto _ : state) {
        GridOverQuery view(state.range(0) != 0);
        view.query.open();
        QApplication::processEvents();
        fetched = view.query.fetchedCount();
    }
    state.counters["rows_read"] = fetched;
}
BENCHMARK(BM_OpenAndShow)->ArgName("on_demand")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_CtrlEnd(benchmark::State& state) {
    database();
    int rows = 0;
    for (auto _ : state) {
        GridOverQuery view(true);
        view.query.open();
        QApplication::processEvents();
        pressOnGrid(view.grid, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        rows = view.grid.model()->rowCount();
    }
    state.counters["grid_rows"] = rows;
}
BENCHMARK(BM_CtrlEnd)->Unit(benchmark::kMillisecond);

void BM_ScrollBarToTheEnd(benchmark::State& state) {
    database();
    int rows = 0;
    int drags = 0;
    for (auto _ : state) {
        GridOverQuery view(true);
        view.query.open();
        QApplication::processEvents();
        drags = dragToTheEnd(*view.grid.verticalScrollBar(), view.query);
        rows = view.grid.model()->rowCount();
    }
    state.counters["grid_rows"] = rows;
    state.counters["drags"] = drags;
}
BENCHMARK(BM_ScrollBarToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runQtBenchmarks<QApplication>(argc, argv); }

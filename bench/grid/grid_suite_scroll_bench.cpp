// The grid suite's grid (a table view with columns and no footer) on a
// 100,000-row query that reads on demand: opening and showing it, and
// dragging its scroll bar to the bottom again and again until every row has
// been read. Counters give the rows read when the grid first shows and the
// rows the view holds at the end.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/qt_benchmarks.h"
#include "db/data_source.h"
#include "db/query.h"
#include "grid/grid.h"
#include "scroll_bench.h"

namespace {

struct SuiteGridOverQuery {
    SuiteGridOverQuery() {
        query.setFetchOnDemand(true);
        query.setSqlText("SELECT numero, descricao, grupo FROM item ORDER BY numero");
        source.setDataSet(&query);
        grid::DBTableView* view = grid.createView("cxGrid1DBTableView1");
        view->setDataSource(&source);
        for (const char* field : {"NUMERO", "DESCRICAO", "GRUPO"}) {
            grid::ViewColumn* column = view->createColumn(QString("cxGrid1DBTableView1") + field);
            column->setCaption(field);
            column->setFieldName(field);
            column->setWidth(120);
        }
        grid.setActiveView(view);
        grid.resize(540, 360);
        grid.show();
    }
    db::Query query{"Data_Base"};
    db::DataSource source;
    grid::Grid grid{nullptr};
};

void BM_SuiteOpenAndShow(benchmark::State& state) {
    database();
    int fetched = 0;
    for (auto _ : state) {
        SuiteGridOverQuery view;
        view.query.open();
        QApplication::processEvents();
        fetched = view.query.fetchedCount();
    }
    state.counters["rows_read"] = fetched;
}
BENCHMARK(BM_SuiteOpenAndShow)->Unit(benchmark::kMillisecond);

void BM_SuiteScrollBarToTheEnd(benchmark::State& state) {
    database();
    int rows = 0;
    int drags = 0;
    for (auto _ : state) {
        SuiteGridOverQuery view;
        view.query.open();
        QApplication::processEvents();
        drags = dragToTheEnd(*view.grid.site()->verticalScrollBar(), view.query);
        rows = view.grid.site()->model()->rowCount();
    }
    state.counters["view_rows"] = rows;
    state.counters["drags"] = drags;
}
BENCHMARK(BM_SuiteScrollBarToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runQtBenchmarks<QApplication>(argc, argv); }

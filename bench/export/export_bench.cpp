// The writer and CSV export routes over 100,000 rows of 20 columns (8
// numbers, 8 texts, 4 dates) read from the embedded database: wall time and
// the peak memory each route adds above the open query.
//
//   bench_export_routes [rows]
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "db/database.h"
#include "db/query.h"
#include "forms/print_form.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace {

constexpr int kColumns = 20;

// Peak resident memory of the process in kB (VmHWM); resettable on Linux.
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
// Writing 5 to clear_refs resets the peak (VmHWM) to the current resident size, so peakKb
// afterwards covers only what runs next.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The table straight through SQLite: seeding is not what is measured.
void seed(const std::string& file, int rows) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string columns, values;
    for (int c = 0; c < kColumns; ++c) {
        // Columns 0–7 are numbers, 8–15 texts and 16–19 dates; e.g. c=3, x=2 stores 2 * 1.25 + 3 =
        // 5.5, c=9, x=501 stores 'PRODUTO 1 LINHA 9', and c=16, x=1 stores 45001 + 1/24.
        const char* type = c < 8 ? "number" : c < 16 ? "varchar2(40)" : "date";
        columns += (c ? ", " : "") + std::string("c") + std::to_string(c) + " " + type;
        // Texts repeat as a report's values do; dates are day counts as stored.
        const std::string value = c < 8    ? "x * 1.25 + " + std::to_string(c)
                                  : c < 16 ? "'PRODUTO ' || (x % 500) || ' LINHA " + std::to_string(c) + "'"
                                           : "45000 + (x % 365) + (x % 24) / 24.0";
        values += (c ? ", " : "") + value;
    }
    const std::string sql = "create table t (" + columns +
                            ");\nwith recursive n(x) as (select 1 union all select x + 1 from n where x < " +
                            std::to_string(rows) + ") insert into t select " + values + " from n;";
    char* error = nullptr;
    // A failed seed prints SQLite's message and ends the program with status 1.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "seed: %s\n", error);
        std::exit(1);
    }
    sqlite3_close(db);
}

template <class F>
void measure(const char* name, const QString& file, F&& run) {
    // Taken before the reset, so peakKb() - before is the peak the run added above the starting
    // resident size; e.g. a 612,000 kB peak against 400,000 kB before prints +207.0 MB.
    const long before = residentKb();
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    run();
    const double seconds = timer.elapsed() / 1000.0;
    std::printf("%-6s %6.2f s  peak +%5.1f MB  file %6.1f MB\n", name, seconds, (peakKb() - before) / 1024.0,
                QFileInfo(file).size() / 1048576.0);
}

}  // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform only when none is set, so the program runs without a
    // display while an explicit choice still holds.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    // An optional first argument sets the row count; the default is 100,000.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const std::string file = dir.filePath("bench.db").toStdString();
    seed(file, rows);

    db::Database database("Data_Base", "SQLITE");
    database.setParamsText("SERVER NAME=" + file + "\nSERVER LIBRARY=none");
    db::Query query("Data_Base");
    query.setSqlText("select * from t");
    QElapsedTimer timer;
    timer.start();
    // Opening is timed apart from the exports, so both routes are measured against an already open
    // query.
    query.open();
    std::printf("%d rows x %d columns; query opened in %.2f s, resident %.1f MB\n", query.recordCount(),
                query.fieldCount(), timer.elapsed() / 1000.0, residentKb() / 1024.0);

    ui::Application app;
    auto dialogs = std::make_shared<ui::RecordingPresenter>();
    app.setPresenter(dialogs);
    QPointer<forms::TF_Print_Form5> form;
    app.createForm(form);

    const QString xlsx = dir.filePath("bench.xlsx");
    // One No answer is queued before the export; success is judged afterwards by the last recorded
    // message beginning with "Exporta".
    dialogs->queueMessageAnswer(ui::ModalResult::No);
    measure("xlsx", xlsx, [&] { form->exportar_excel2(query, xlsx); });
    if (dialogs->messages().empty() || !dialogs->messages().back().text.startsWith("Exporta")) {
        std::fprintf(stderr, "xlsx export failed\n");
        return 1;
    }

    QString json = "[";
    // Builds one entry per column from the query's field names, e.g. for column 1
    // ,{"campo":"c1","descricao":"Coluna 1"}; the first arg call fills %1 and %2, the second fills
    // %3.
    for (int c = 0; c < kColumns; ++c)
        json += QString(R"(%1{"campo":"%2","descricao":"Coluna %3"})")
                    .arg(c ? "," : "", QString::fromStdString(query.field(c).fieldName()))
                    .arg(c);
    json += "]";
    const QString csv = dir.filePath("bench.csv");
    // Rewinds the shared query so the CSV route starts at the first record, whatever position the
    // xlsx route left.
    query.first();
    measure("csv", csv, [&] { form->exportar_csv_filtro_fields(query, csv, json); });
    // Requires at least one byte per cell: 100,000 rows x 20 columns needs 2,000,000 bytes.
    if (QFileInfo(csv).size() < rows * kColumns) {
        std::fprintf(stderr, "csv export wrote too little\n");
        return 1;
    }
    return 0;
}

// The offal-yield report end to end over 30, 90 and 365 days of the
// 2,000-head plant, all lines of the session's company, from the run of
// Visualiza/Imprime (the form's PDF path, as the headless command runs it) to
// the last PDF page written, split into the run's own queries, layout and
// PDF, beside the same queries run bare and with the translator's plain text.
//
// Method, per period, each figure the median of the repetitions, in wall
// and CPU time. The run reads the reprocessing sections' product query on a
// second session while production lays out, so its CPU time counts both
// threads: wall time is the run's figure (on a quiet machine).
//  - command: the offal-report program over the period, writing the PDF, from
//    its start to its exit (process start, connection and form included).
//  - run: GeraPdf. Its queries are timed inside it: a data link on
//    Q_Relatorio and on Q_SubRelatorio sees each close (start) and open
//    (end, every row read). The form leaves both open after a run, so every
//    opening of a run after the first is a close and an open. The product
//    query closes before Q_Relatorio opens, and production's is read on a
//    second session meanwhile: its first opening spans Q_Relatorio's, and
//    the run's queries are the time any opening covers, overlaps once.
//  - layout: the report laid out once more without a device. The product
//    query reopens on the way (production, then reprocessing); those
//    openings, timed the same way, are taken out, and what is left is layout.
//  - PDF: the run less its queries and less that layout.
//  - workbook: offal-report --xlsx beside --pdf: the run records what its
//    bands print (included in the run's time), then the workbook is built
//    from those figures and saved; with the peak resident memory it adds.
//  - bare and plain: Q_Relatorio and Q_SubRelatorio 'P' and 'R' with the
//    run's parameters through the database access layer, on the report's
//    connection and on a second connection with plan_rewrites=off.
//  - floor: one bare SQLite pass over the weights the report sums, on a
//    connection of SQLite's own (no translator, no Oracle functions): the
//    carcass weights of the slaughter lots of the period and the lot weights
//    produced in it. The run is printed as a multiple of it.
// The database (365 days from 01/01/2024) is generated once by the sample
// generator into bench-data/ of the build folder and reused.
//
// Usage: bench_yield_offal_report_run [--reps N] [DAYS...]   (default 30 90 365)
#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_module.h"
#include "db/data_source.h"
#include "db/database.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "erpdb/database_file.h"
#include "module/lifecycle.h"
#include "report/layout_engine.h"
#include "rtl/number_format.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "yield_offal/f_rrendimento_miudos.h"
#include "yield_offal/report_workbook.h"
#include "yield_offal/query_texts.h"

namespace {

constexpr int kYearDays = 365;
const rtl::DateTime kFirstDay = rtl::encodeDate(2024, 1, 1);

// ---- time

struct Span {
    double wall = 0, cpu = 0;  // ms
    Span& operator+=(const Span& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
    Span operator-(const Span& o) const { return {wall - o.wall, cpu - o.cpu}; }
};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

class Stopwatch {
public:
    Span elapsed() const {
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count(),
                cpuMs() - cpu_};
    }

private:
    std::chrono::steady_clock::time_point wall_ = std::chrono::steady_clock::now();
    double cpu_ = cpuMs();
};

template <typename F>
Span timed(F&& f) {
    Stopwatch watch;
    f();
    return watch.elapsed();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Medians of a figure over the repetitions.
struct Series {
    std::vector<double> wall, cpu;
    void add(const Span& s) {
        wall.push_back(s.wall);
        cpu.push_back(s.cpu);
    }
    Span median() const { return {::median(wall), ::median(cpu)}; }
};

// A moment in wall and process CPU time.
struct Instant {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = cpuMs();
};

struct Interval {
    Instant start, end;
    Span span() const {
        return {std::chrono::duration<double, std::milli>(end.wall - start.wall).count(), end.cpu - start.cpu};
    }
};

// The time covered by any of the intervals: overlapping ones count once (the
// run opens one query while another is read ahead).
Span covered(std::vector<Interval> intervals) {
    std::sort(intervals.begin(), intervals.end(), [](const Interval& a, const Interval& b) {
        return a.start.wall < b.start.wall;
    });
    Span total;
    for (size_t i = 0; i < intervals.size();) {
        Interval merged = intervals[i];
        for (++i; i < intervals.size() && intervals[i].start.wall <= merged.end.wall; ++i)
            if (intervals[i].end.wall > merged.end.wall) merged.end = intervals[i].end;
        total += merged.span();
    }
    return total;
}

// Times every opening of a query: from its close to its open.
class OpeningTimer : public db::DataLink {
public:
    explicit OpeningTimer(db::Query& q) {
        source_.setDataSet(&q);
        setDataSource(&source_);
    }
    ~OpeningTimer() override { setDataSource(nullptr); }
    std::vector<Interval> openings;
    Span total() const {
        Span sum;
        for (const Interval& i : openings) sum += i.span();
        return sum;
    }
    void reset() { openings.clear(); }

protected:
    void dataEvent(db::DataEvent event) override {
        if (event != db::DataEvent::ActiveChanged || !dataSet()) return;
        if (!dataSet()->active()) {
            closed_.emplace();
        } else if (closed_) {
            openings.push_back({*closed_, Instant{}});
            closed_.reset();
        }
    }

private:
    db::DataSource source_;
    std::optional<Instant> closed_;
};

// ---- database

std::string yearDatabase() {
    const std::filesystem::path dir = OFFAL_BENCH_DATA_DIR;
    const std::filesystem::path path = dir / "plant-365.db";
    if (std::filesystem::exists(path)) return path.string();
    std::printf("generating %s (365 days, 2,000 heads a day; once)\n", path.c_str());
    std::fflush(stdout);
    std::filesystem::create_directories(dir);
    const std::filesystem::path partial = dir / "plant-365.db.partial";
    std::filesystem::remove(partial);
    {
        auto connection = erpdb::openDatabase(partial.string(), true);
        erpdb::createSchema(*connection);
        erpdb::SeedOptions options;
        options.start = kFirstDay;
        options.days = kYearDays;
        erpdb::seed(*connection, options);
    }
    std::filesystem::rename(partial, path);
    return path.string();
}

// The run's parameters for the bare queries.
struct RunParams {
    rtl::DateTime from, to;
    double empresa = 0, pesoTotal = 0;
    rtl::Variant metodo;
};

void bindRelatorio(db::Query& q, const RunParams& p) {
    q.setSqlText(yield_offal::queries::qRelatorio());
    q.paramByName("cabecalho_linha").setAsString("< Todas >");
    q.paramByName("DATA").setAsDate(p.from);
    q.paramByName("data_final").setAsDate(p.to);
    q.paramByName("codigo_empresa").setAsFloat(p.empresa);
    q.paramByName("id_tabela_pcp_mae").setAsFloat(0);
    q.paramByName("LINHA").setAsInteger(0);
}

void bindProducts(db::Query& q, const RunParams& p, const char* processo) {
    q.setSqlText(yield_offal::queries::qSubRelatorio());
    q.paramByName("DATA").setAsDate(p.from);
    q.paramByName("data_fim").setAsDate(p.to);
    q.paramByName("codigo_empresa").setAsFloat(p.empresa);
    q.paramByName("id_tabela_pcp_mae").setAsFloat(0);
    q.paramByName("LINHA").setAsInteger(0);
    q.paramByName("TIPO_PROCESSO").setAsString(processo);
    q.paramByName("ordena_por").setAsString("C");
    q.paramByName("peso_total").setAsFloat(p.pesoTotal);
    db::Param& metodo = q.paramByName("METODO_RENDIMENTO_PONDERADO");
    metodo.setAsFloat(0);
    if (p.metodo.isNullOrEmpty()) metodo.clear();
    else metodo.setAsFloat(p.metodo.toDouble());
}

// The three queries on one alias: Q_Relatorio, products 'P', products 'R'.
std::vector<Span> bareQueries(const std::string& alias, const RunParams& p) {
    std::vector<Span> out;
    db::Query relatorio(alias);
    bindRelatorio(relatorio, p);
    out.push_back(timed([&] { relatorio.open(); }));
    for (const char* processo : {"P", "R"}) {
        db::Query products(alias);
        bindProducts(products, p, processo);
        out.push_back(timed([&] { products.open(); }));
    }
    return out;
}

// ---- floor

// The weights of the period read once, bare: each statement sums one weight
// column over the rows of the period.
class FloorPass {
public:
    explicit FloorPass(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) fail("open");
    }
    ~FloorPass() { sqlite3_close(db_); }
    FloorPass(const FloorPass&) = delete;
    FloorPass& operator=(const FloorPass&) = delete;

    // The sum of the weights, so that no pass can be skipped.
    double run(rtl::DateTime from, rtl::DateTime to) {
        static const char* const kPasses[] = {
            "SELECT sum(c.PESO1 + c.PESO2) FROM \"VORLA_PEC.LOTE_ABATE\" l"
            " JOIN \"VORLA_PEC.CARCACA_PESAGEM\" c ON c.ID_LOTE_ABATE = l.ID_LOTE_ABATE WHERE l.DATA BETWEEN ?1 AND ?2",
            "SELECT sum(PESO) FROM \"VORLA_PCP.LOTE_ENTRADA\" WHERE DATA_PRODUCAO BETWEEN ?1 AND ?2"};
        double total = 0;
        for (const char* sql : kPasses) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) fail(sql);
            sqlite3_bind_double(stmt, 1, from.days);
            sqlite3_bind_double(stmt, 2, to.days);
            if (sqlite3_step(stmt) == SQLITE_ROW) total += sqlite3_column_double(stmt, 0);
            sqlite3_finalize(stmt);
        }
        return total;
    }

private:
    [[noreturn]] void fail(const char* what) {
        std::fprintf(stderr, "floor pass: %s: %s\n", what, sqlite3_errmsg(db_));
        std::exit(4);
    }
    sqlite3* db_ = nullptr;
};

// ---- report

QString isoDate(rtl::DateTime day) { return QString::fromStdString(rtl::formatDateTime("yyyy-mm-dd", day)); }

// The offal-report program over the period, start to exit.
Span command(const std::string& db, rtl::DateTime from, rtl::DateTime to, const std::string& pdf) {
    const QStringList args = {"--db", QString::fromStdString(db), "--from", isoDate(from), "--to", isoDate(to),
                              "--pdf", QString::fromStdString(pdf)};
    QProcess program;
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    Stopwatch watch;
    program.start(OFFAL_REPORT_PROGRAM, args);
    if (!program.waitForFinished(600000) || program.exitCode() != 0) {
        std::fprintf(stderr, "offal-report failed: %s\n", program.readAllStandardError().constData());
        std::exit(5);
    }
    Span s = watch.elapsed();
    getrusage(RUSAGE_CHILDREN, &after);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    s.cpu = ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime);
    return s;
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Figures {
    Series command, run, runQueries, runRelatorio, runProducts, layout, pdf, workbook;
    long workbookPeakGrowthKb = 0;  // resident-memory peak the workbook added above the run's
    Series bare[3], plain[3], floor;
    int pages = 0, relatorioOpenings = 0, productOpenings = 0;
};

Figures measurePeriod(yield_offal::TF_RRendimentoMiudos& form, FloorPass& floorPass, const std::string& path,
                      int days, int reps, const std::string& dir) {
    RunParams p;
    p.from = kFirstDay;
    p.to = rtl::DateTime(kFirstDay.days + days - 1);
    form.cxDateEdit1->setDate(p.from);
    form.cxDateEdit2->setDate(p.to);
    OpeningTimer relatorio(form.Q_Relatorio), products(form.Q_SubRelatorio);
    Figures f;
    const QString pdf = QString::fromStdString(dir + "/report-" + std::to_string(days) + ".pdf");
    const std::string xlsx = dir + "/report-" + std::to_string(days) + ".xlsx";
    std::vector<report::PrintedBand> printed;
    form.RegistraBandas(&printed);
    for (int i = 0; i < reps; ++i) {
        relatorio.reset();
        products.reset();
        const Span run = timed([&] { f.pages = form.GeraPdf(pdf); });
        // offal-report --pdf --xlsx: the workbook of the same run, from its recorded figures.
        const long peakBefore = peakResidentKb();
        f.workbook.add(timed([&] { yield_offal::reportWorkbook(printed, 1).saveAs(xlsx); }));
        f.workbookPeakGrowthKb = std::max(f.workbookPeakGrowthKb, peakResidentKb() - peakBefore);
        std::vector<Interval> openings = relatorio.openings;
        openings.insert(openings.end(), products.openings.begin(), products.openings.end());
        const Span queries = covered(openings);
        f.run.add(run);
        f.runQueries.add(queries);
        f.runRelatorio.add(relatorio.total());
        f.runProducts.add(products.total());
        f.relatorioOpenings = static_cast<int>(relatorio.openings.size());
        f.productOpenings = static_cast<int>(products.openings.size());

        products.reset();
        const Span layoutWithQueries = timed([&] { report::layoutReport(*form.ppReport1); });
        const Span layout = layoutWithQueries - products.total();
        f.layout.add(layout);
        f.pdf.add(run - queries - layout);

        p.empresa = form.Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat();
        p.pesoTotal = form.Q_Relatorio.fieldByName("PESO_TOTAL").asFloat();
        p.metodo = form.Q_Empresa.fieldByName("METODO_RENDIMENTO_PONDERADO").value();
        const std::vector<Span> bare = bareQueries("Data_Base", p);
        const std::vector<Span> plain = bareQueries("Plain", p);
        for (int q = 0; q < 3; ++q) {
            f.bare[q].add(bare[static_cast<size_t>(q)]);
            f.plain[q].add(plain[static_cast<size_t>(q)]);
        }
        f.floor.add(timed([&] { floorPass.run(p.from, p.to); }));
        f.command.add(command(path, p.from, p.to, dir + "/command.pdf"));
    }
    return f;
}

void row(const char* what, const Span& s) { std::printf("  %-40s %9.0f %9.0f\n", what, s.wall, s.cpu); }

double ratio(double a, double b) { return b > 0 ? a / b : 0; }

void print(int days, int reps, const Figures& f) {
    std::printf("\n%d days, %d pages; medians of %d runs (ms)\n", days, f.pages, reps);
    std::printf("  %-40s %9s %9s\n", "", "wall", "CPU");
    row("offal-report --pdf, start to exit", f.command.median());
    row("Visualiza to last PDF page", f.run.median());
    row("  queries in the run", f.runQueries.median());
    char what[64];
    std::snprintf(what, sizeof what, "    Q_Relatorio (%d opening)", f.relatorioOpenings);
    row(what, f.runRelatorio.median());
    std::snprintf(what, sizeof what, "    Q_SubRelatorio (%d openings)", f.productOpenings);
    row(what, f.runProducts.median());
    row("  layout", f.layout.median());
    row("  PDF", f.pdf.median());
    row("workbook of the same run (--xlsx)", f.workbook.median());
    std::printf("  workbook's addition to the peak resident memory: %ld kB\n", f.workbookPeakGrowthKb);
    std::printf("  %-22s %14s %14s %15s\n", "same queries, CPU", "bare (wall)", "plain (wall)", "plain / bare");
    const char* names[3] = {"Q_Relatorio", "Q_SubRelatorio 'P'", "Q_SubRelatorio 'R'"};
    Span bareSum, plainSum;
    for (int q = 0; q < 3; ++q) {
        const Span b = f.bare[q].median(), pl = f.plain[q].median();
        bareSum += b;
        plainSum += pl;
        std::printf("  %-22s %6.0f (%5.0f) %6.0f (%5.0f) %14.2fx\n", names[q], b.cpu, b.wall, pl.cpu, pl.wall,
                    ratio(pl.cpu, b.cpu));
    }
    std::printf("  %-22s %6.0f (%5.0f) %6.0f (%5.0f) %14.2fx\n", "all three", bareSum.cpu, bareSum.wall,
                plainSum.cpu, plainSum.wall, ratio(plainSum.cpu, bareSum.cpu));
    std::printf("  run's queries / bare queries (CPU): %.2f\n", ratio(f.runQueries.median().cpu, bareSum.cpu));
    const Span floor = f.floor.median(), run = f.run.median();
    std::printf("  floor: one bare SQLite pass over the weights %6.0f (%5.0f); run / floor %.1fx CPU, %.1fx wall;"
                " offal-report / floor %.1fx wall\n",
                floor.cpu, floor.wall, ratio(run.cpu, floor.cpu), ratio(run.wall, floor.wall),
                ratio(f.command.median().wall, floor.wall));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int reps = 3;
    std::vector<int> periods;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--reps" && i + 1 < argc) reps = std::clamp(std::atoi(argv[++i]), 1, 99);
        else if (const int days = std::atoi(arg.c_str()); days >= 1 && days <= kYearDays) periods.push_back(days);
        else return std::fprintf(stderr, "usage: %s [--reps N] [DAYS...] (1 to %d days)\n", argv[0], kYearDays), 1;
    }
    if (periods.empty()) periods = {30, 90, 365};

    const std::string path = yearDatabase();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "offal-bench-report-run";
    std::filesystem::create_directories(dir);
    void* host = nullptr;
    if (dba_open(("sqlite:" + path + ";user=VORLA").c_str(), &host) != 0) return 2;
    dba_exec(host, "BEGIN VORLA.SET_NLS_PARAMETERS; END;");
    dba_exec(host, "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(1); END;");
    module::load({std::make_shared<ui::RecordingPresenter>(),
                  data::TDataModule_Library::Options{{path, "VORLA", "", "", ""}, dir.string()}});
    module::attach(host);
    db::Database plain("Plain");
    plain.setParamsText("SERVER NAME=" + path + "\nUSER NAME=VORLA\nPLAN REWRITES=off");

    auto* form = module::application().createForm(yield_offal::F_RRendimentoMiudos);
    form->show();
    // One short run first, so that every timed run finds both queries open.
    form->cxDateEdit1->setDate(kFirstDay);
    form->cxDateEdit2->setDate(kFirstDay);
    if (form->GeraPdf(QString::fromStdString((dir / "warm-up.pdf").string())) == 0) return 3;

    std::printf("offal-yield report, 2,000 heads a day, all lines of company %g, database %s\n",
                form->Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat(), path.c_str());
    FloorPass floorPass(path);
    for (int days : periods) print(days, reps, measurePeriod(*form, floorPass, path, days, reps, dir.string()));
    std::printf("\npeak resident memory of this benchmark: %.0f MB\n", static_cast<double>(peakResidentKb()) / 1024);
    module::release();
    dba_close(host);
    std::filesystem::remove_all(dir);
    return 0;
}

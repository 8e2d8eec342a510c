// Layout and PDF speed of the report engine on a 2,000-row report with two
// group levels and a sub-report in the inner group's footer. Reports pages per
// second, the peak resident memory, and how much resident memory grows between
// page 10 and the last page (it should not grow with the pages written).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <fstream>

#include "bench/qt_benchmarks.h"
#include "report/layout_engine.h"
#include "report/layout_loader.h"
#include "report/output.h"
#include "report/pipeline.h"

namespace {

using report::MemoryPipeline;
using Row = MemoryPipeline::Row;

constexpr int kKinds = 2;
constexpr int kRowsPerKind = 100;  // 10 sections x 2 x 100 = 2,000 rows
constexpr int kProducts = 40;      // per kind footer: 2 types x 4 groups x 5

std::string numbered(const char* prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct BenchReport {
    // sections x 200 rows, each kind's footer with a 40-row sub-report.
    explicit BenchReport(int sections) : report(report::loadLayoutFile(QStringLiteral(":/report-bench/bench_layout.json"))) {
        for (int s = 1; s <= sections; ++s)
            for (int k = 1; k <= kKinds; ++k)
                for (int r = 1; r <= kRowsPerKind; ++r)
                    rows.appendRow(Row{"ACME", numbered("Section ", s), numbered("Kind ", k),
                                       numbered("row ", r), rtl::Variant(r), rtl::Variant(r * 12.345)});
        products.close();
        report->bindPipeline(rows);
        report->bindPipeline(products);
        report->band("kindHeader")->setBeforePrint([this](report::Band& band) {
            if (band.isRepeat()) return;
            std::vector<Row> list;
            for (int p = 0; p < kProducts; ++p)
                list.push_back(Row{p < kProducts / 2 ? "PRODUTO" : "SUB-PRODUTO", numbered("G", p / 5),
                                   rtl::Variant(1000 + p), numbered("product ", p),
                                   rtl::Variant(p * 3.5), rtl::Variant(p * 0.75)});
            products.setRows(std::move(list));
            products.open();
        });
    }

    MemoryPipeline rows{"Rows", {"COMPANY", "SECTION", "KIND", "NAME", "QTY", "WEIGHT"}};
    MemoryPipeline products{"Products", {"TYPE", "GRP", "CODE", "PRODUCT", "WEIGHT", "YIELD"}};
    std::unique_ptr<report::Report> report;
};

// Passes pages on (or drops them) and samples resident memory on the way.
class SamplingSink : public report::PageSink {
public:
    explicit SamplingSink(report::PageSink* next) : next_(next) {}
    void addPage(report::Page&& page) override {
        if (next_) next_->addPage(std::move(page));
        if (++pages_ == 10) atPage10_ = residentKb();
        last_ = residentKb();
    }
    int pages() const { return pages_; }
    long growthKb() const { return last_ - atPage10_; }

private:
    report::PageSink* next_;
    int pages_ = 0;
    long atPage10_ = 0;
    long last_ = 0;
};

void report(benchmark::State& state, int pages, long growthKb) {
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MB"] = peakResidentKb() / 1024.0;
    state.counters["rss_growth_after_page_10_kB"] = static_cast<double>(growthKb);
}

void BM_Layout(benchmark::State& state) {
    BenchReport data(static_cast<int>(state.range(0)));
    int pages = 0;
    long growth = 0;
    for (auto _ : state) {
        SamplingSink sink(nullptr);
        report::layoutReport(*data.report, sink);
        pages = sink.pages();
        growth = sink.growthKb();
    }
    report(state, pages, growth);
}
// 10 sections: the 2,000-row report; 100 sections: ten times as many pages.
BENCHMARK(BM_Layout)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_LayoutToPdf(benchmark::State& state) {
    BenchReport data(static_cast<int>(state.range(0)));
    const QString path = QDir::temp().filePath(QStringLiteral("report_bench.pdf"));
    int pages = 0;
    long growth = 0;
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        report::applyPageLayout(*data.report, writer);
        report::DevicePageWriter pdf(writer);
        SamplingSink sink(&pdf);
        report::layoutReport(*data.report, sink);
        pdf.finish();
        pages = sink.pages();
        growth = sink.growthKb();
    }
    state.counters["pdf_kB"] = QFile(path).size() / 1024.0;
    QFile::remove(path);
    report(state, pages, growth);
}
BENCHMARK(BM_LayoutToPdf)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runQtBenchmarks<QApplication>(argc, argv); }

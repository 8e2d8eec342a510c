// Before-print events bound by name to the methods of the form that owns the
// report, the way stored layouts name their handlers.
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "report/layout_engine.h"
#include "report_fixture.h"

namespace report::test {
namespace {

// Records each handler call. Handlers are found by name through Qt's meta-object: a slot taking
// the Band* sender, or an invokable with no arguments.
class OwnerForm : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> calls;

public slots:
    void ppDetailBeforePrint(report::Band* sender) { calls.push_back("detail " + sender->name()); }

public:
    Q_INVOKABLE void ppSummaryBeforePrint() { calls.push_back("summary"); }
    // An invokable that returns a value, so binding it by name must be refused.
    Q_INVOKABLE int notAHandler() { return 1; }
};

class BoundEvents : public ::testing::Test {
protected:
    // Two rows make the detail band print twice and the summary once.
    BoundEvents() {
        setUpSmallPage(report);
        rows.setRows({{"a"}, {"b"}});
        report.setPipeline(&rows);
        Band& detail = report.createBand(BandKind::Detail, "ppDetailBand");
        detail.setHeight(5);
        addText(detail, "txt", "NAME", 0, 0);
        report.createBand(BandKind::Summary, "ppSummaryBand").setHeight(5);
    }
    MemoryPipeline rows{"Rows", {"NAME"}};
    Report report{"bound"};
};

TEST_F(BoundEvents, CallSlotsAndInvokablesWithTheBandAsSender) {
    OwnerForm form;
    report.detail()->bindBeforePrint(&form, "ppDetailBeforePrint");
    report.summary()->bindBeforePrint(&form, "ppSummaryBeforePrint");
    layoutReport(report);
    // The detail handler runs once per row with its band as sender, and the summary handler runs
    // once, after them.
    EXPECT_EQ(form.calls, (std::vector<std::string>{"detail ppDetailBand", "detail ppDetailBand", "summary"}));
}

// Binding checks that the owner is not null and that the named method exists with a usable
// signature. An owner deleted after binding is caught only when the report is laid out.
TEST_F(BoundEvents, UnknownMethodsAndGoneOwnersAreErrors) {
    auto form = std::make_unique<OwnerForm>();
    EXPECT_THROW(report.detail()->bindBeforePrint(form.get(), "ppDetalheBeforePrint"), ReportError);
    EXPECT_THROW(report.detail()->bindBeforePrint(form.get(), "notAHandler"), ReportError);
    EXPECT_THROW(report.detail()->bindBeforePrint(nullptr, "ppDetailBeforePrint"), ReportError);
    report.detail()->bindBeforePrint(form.get(), "ppDetailBeforePrint");
    form.reset();
    EXPECT_THROW(layoutReport(report), ReportError);
}

}  // namespace
}  // namespace report::test

#include "band_events_test.moc"

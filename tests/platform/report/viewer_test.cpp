// The screen viewer on real widgets: producing, navigation, zoom, the scroll
// box, lazily drawn thumbnails, printing the pages shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "every_kind_report.h"
#include "report/viewer.h"

namespace report::test {
namespace {

// Waiting for the window to be exposed gives the widgets real sizes before any test measures
// scroll areas or the canvas.
class Viewer : public ::testing::Test {
protected:
    Viewer() {
        viewer.resize(900, 600);
        viewer.setReport(fixture.report.get());
        viewer.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }

    EveryKindReport fixture{6, 25, 30};
    ReportViewer viewer;
};

TEST_F(Viewer, ProducesAndNavigatesWithPageChangeSignals) {
    QSignalSpy pages(&viewer, &ReportViewer::pageChanged);
    QSignalSpy statuses(&viewer, &ReportViewer::statusChanged);
    // Before anything is produced the page number is 0.
    EXPECT_EQ(viewer.absolutePageNo(), 0);
    viewer.produce();
    const int count = viewer.pageCount();
    ASSERT_GE(count, 5);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de %1").arg(count));
    ASSERT_EQ(statuses.count(), 2);  // producing, then the first page
    EXPECT_EQ(statuses.last().at(0).toString(), viewer.status());

    viewer.nextPage();
    viewer.nextPage();
    viewer.priorPage();
    viewer.lastPage();
    viewer.gotoPage(3);
    viewer.firstPage();
    std::vector<int> seen;
    for (const auto& signal : pages) seen.push_back(signal.at(0).toInt());
    // Each call that moves the page emits pageChanged once with the new number; producing emitted
    // the leading 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, count, 3, 1}));

    // Requests that lead nowhere change nothing and signal nothing.
    pages.clear();
    // Trace: at page 1 priorPage does nothing, lastPage moves to count with one signal, and
    // nextPage at the end does nothing; the out-of-range gotoPage below adds no signal.
    viewer.priorPage();
    viewer.lastPage();
    viewer.nextPage();
    EXPECT_EQ(viewer.absolutePageNo(), count);
    viewer.gotoPage(count + 10);
    EXPECT_EQ(pages.count(), 1);
    viewer.gotoPage(-4);
    // A negative target lands on page 1.
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de %1").arg(count));
}

TEST_F(Viewer, NavigationIsIgnoredWhileProducing) {
    viewer.produce();
    viewer.gotoPage(3);
    int pageDuringLayout = -1;
    // The handler runs inside the layout; the guard makes it act only on the first detail print.
    fixture.report->band("ppDetail")->setBeforePrint([&](Band&) {
        if (pageDuringLayout >= 0) return;
        EXPECT_TRUE(viewer.busy());
        viewer.nextPage();
        pageDuringLayout = viewer.absolutePageNo();
    });
    viewer.produce();
    // The nextPage call during layout left page 3 unchanged; the finished produce returns to page
    // 1.
    EXPECT_EQ(pageDuringLayout, 3);
    EXPECT_FALSE(viewer.busy());
    EXPECT_EQ(viewer.absolutePageNo(), 1);
}

TEST_F(Viewer, ZoomSettings) {
    viewer.produce();
    QWidget* canvas = viewer.scrollBox()->widget();
    const int viewport = viewer.scrollBox()->viewport()->width();
    EXPECT_EQ(viewer.zoomSetting(), ReportViewer::ZoomSetting::PageWidth);
    EXPECT_NEAR(canvas->width(), viewport, 2);

    viewer.setZoomPercentage(100);
    // Logical DPI over 25.4 is pixels per millimetre; the canvas stays 60 px wider than the page
    // at each zoom.
    const double natural = viewer.logicalDpiX() / 25.4 * 297;  // A4 landscape at real size
    EXPECT_NEAR(canvas->width() - 60, natural, 1.5);
    EXPECT_EQ(viewer.zoomPercentage(), 100);
    viewer.setZoomPercentage(50);
    EXPECT_NEAR(canvas->width() - 60, natural / 2, 1.5);

    viewer.setZoomSetting(ReportViewer::ZoomSetting::WholePage);
    EXPECT_LE(canvas->height(), viewer.visibleHeight() + 1);
    EXPECT_LE(canvas->width(), viewport + 1);
    // With the whole page in view the vertical range is empty.
    EXPECT_EQ(viewer.verticalScrollBar()->maximum(), 0);

    // Page width follows the window.
    viewer.setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    viewer.resize(1200, 600);
    // Processing events lets the resize reach the scroll box before the canvas is measured.
    QApplication::processEvents();
    EXPECT_NEAR(canvas->width(), viewer.scrollBox()->viewport()->width(), 2);
}

TEST_F(Viewer, ScrollBoxKeepsPositionsInRange) {
    viewer.produce();
    // At 150% the page exceeds the viewport both ways, so both scroll bars get a range.
    viewer.setZoomPercentage(150);
    QApplication::processEvents();
    QScrollBar* vertical = viewer.verticalScrollBar();
    QScrollBar* horizontal = viewer.horizontalScrollBar();
    EXPECT_GT(vertical->maximum(), 0);
    EXPECT_GT(horizontal->maximum(), 0);
    EXPECT_GT(vertical->singleStep(), 0);
    EXPECT_EQ(viewer.visibleHeight(), viewer.scrollBox()->viewport()->height());
    // The bottom of the page: the range's end is content height less what shows.
    EXPECT_EQ(vertical->maximum(), viewer.scrollBox()->widget()->height() - viewer.visibleHeight());
    // The scroll bar clamps out-of-range values to its minimum and maximum.
    vertical->setValue(vertical->maximum() + 500);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    vertical->setValue(-3);
    EXPECT_EQ(vertical->value(), 0);
    vertical->setValue(vertical->singleStep() * 10);
    EXPECT_EQ(vertical->value(), vertical->singleStep() * 10);
}

TEST_F(Viewer, ThumbnailsAreDrawnWhenShownAndAClickGoesToThePage) {
    viewer.produce();
    // Letting the list paint draws the visible thumbnails only, fewer than the page count.
    QApplication::processEvents();
    QListView* list = viewer.thumbnails();
    ASSERT_TRUE(viewer.thumbnailsVisible());
    EXPECT_GT(viewer.thumbnailsDrawn(), 0);
    EXPECT_LT(viewer.thumbnailsDrawn(), viewer.pageCount());
    QSignalSpy pages(&viewer, &ReportViewer::pageChanged);
    // Row 1 of the model is the second page's thumbnail.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(viewer.absolutePageNo(), 2);
    EXPECT_EQ(pages.count(), 1);
    fixture.report->output().thumbnails = false;
    // setReport rereads the output options, so the thumbnail list hides.
    viewer.setReport(fixture.report.get());
    EXPECT_FALSE(viewer.thumbnailsVisible());
}

TEST_F(Viewer, PrintsThePagesItShows) {
    QTemporaryDir dir;
    viewer.produce();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("viewer.pdf"));
    // With no dialog, print writes straight to the PDF printer.
    fixture.report->output().showPrintDialog = false;
    int layouts = 0;
    fixture.report->band("ppHeaderBand")->setBeforePrint([&](Band&) { ++layouts; });
    ASSERT_TRUE(viewer.print(&printer));
    EXPECT_EQ(layouts, 0);  // printed from the pages shown, not laid out again
    QProcess info;
    // The external pdfinfo tool reports the file's page count, which must equal the viewer's.
    info.start(QStringLiteral("pdfinfo"), {dir.filePath("viewer.pdf")});
    ASSERT_TRUE(info.waitForFinished());
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(viewer.pageCount()))))
        << text.toStdString();
}

TEST_F(Viewer, LayoutErrorsPropagateAndKeepThePagesShown) {
    viewer.produce();
    viewer.gotoPage(2);
    const int count = viewer.pageCount();
    // A throwing detail handler makes the second produce fail; the viewer must rethrow, clear busy
    // and keep the earlier pages and position.
    fixture.report->band("ppDetail")->setBeforePrint([](Band&) { throw ReportError("database gone"); });
    EXPECT_THROW(viewer.produce(), ReportError);
    EXPECT_FALSE(viewer.busy());
    EXPECT_EQ(viewer.pageCount(), count);
    EXPECT_EQ(viewer.absolutePageNo(), 2);
    viewer.nextPage();
    // Navigation still works on the kept pages.
    EXPECT_EQ(viewer.absolutePageNo(), 3);
}

}  // namespace
}  // namespace report::test

// The preview window on real widgets: opened through Execute on a report of
// several pages, driven by keys and clicks inside its modal loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "forms/preview.h"
#include "pdf_presenter.h"
#include "sample_report.h"
#include "testsupport/event_handler_steps.h"
#include "testsupport/format_settings.h"
#include "testsupport/qstring_printer.h"
#include "ui/application.h"

namespace {

using forms::TF_Preview;
using Zoom = report::ReportViewer::ZoomSetting;

void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

QString pdfText(const QString& path) {
    QProcess tool;
    tool.start("pdftotext", {path, "-"});
    if (!tool.waitForFinished(20000)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class PreviewTest : public ::testing::Test {
protected:
    // The exception hook collects each escaped exception's text in hooked. Tests then check that
    // nothing escaped, or that exactly the expected error did.
    void SetUp() override {
        app.setPresenter(dialogs);
        app.setExceptionHook([this](const std::exception& e, QObject*) { hooked << QString::fromUtf8(e.what()); });
    }

    // Opens the preview on the sample report and runs steps inside its modal
    // loop once the page box has the focus; closes it afterwards if the steps
    // did not.
    void preview(const std::function<void(TF_Preview&)>& steps) { preview(*sample.report, steps); }
    // Execute blocks in the window's modal loop until the window closes. The steps are therefore
    // queued on a zero timer first, and that timer fires once the loop is processing events.
    void preview(report::Report& report, const std::function<void(TF_Preview&)>& steps) {
        app.createForm(forms::F_Preview);
        // QPointer reads null if the window is deleted while the steps run, instead of leaving a
        // dangling pointer.
        const QPointer<TF_Preview> window = forms::F_Preview;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            // Waits up to 5 seconds for the page box to take the focus, because press() sends keys
            // to whichever widget has the focus.
            if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == window->NumEdit1; }, 5000)) {
                ADD_FAILURE() << "the page box never got the focus";
            } else {
                testsupport::runInEventHandler([&] { steps(*window); });
            }
            // Closing the window ends Execute's loop. Without this, steps that leave the window
            // open would block the test.
            if (window && window->isVisible()) window->close();
        });
        window->Execute(report);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(window->isVisible());
        window->release();
    }

    ui::Application app;
    // PdfPresenter lets a test redirect an accepted print dialog to a PDF file.
    std::shared_ptr<PdfPresenter> dialogs = std::make_shared<PdfPresenter>();
    QStringList hooked;
    // A 100-line report, which these tests expect to fill 5 pages.
    SampleReport sample{100};
    testsupport::ScopedFormatSettings brazilian_;  // comma decimals, point thousands
};

TEST_F(PreviewTest, OpensOnPageOneAtPageWidthAndProducesTheReportOnce) {
    int pages = 0;
    preview([&](TF_Preview& w) {
        pages = w.ppViewer1->pageCount();
        EXPECT_EQ(pages, 5);
        // pagesProduced equal to pageCount shows the report was produced exactly once, when the
        // window opened.
        EXPECT_EQ(sample.pagesProduced, pages);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(w.NumEdit1->text(), "1");
        EXPECT_EQ(w.AdrockComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(w.ppViewer1->zoomSetting(), Zoom::PageWidth);
        EXPECT_EQ(w.L_Status->caption(), w.ppViewer1->status());
        EXPECT_EQ(w.L_Status->caption(), "Página 1 de 5");

        press(Qt::Key_Tab);  // to the zoom box and back: the report is not produced again
        EXPECT_EQ(QApplication::focusWidget(), w.AdrockComboBox1);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);
        EXPECT_EQ(sample.pagesProduced, pages);

        // Esc closes the window with a Cancel result.
        press(Qt::Key_Escape);
        EXPECT_EQ(w.modalResult(), ui::ModalResult::Cancel);
    });
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PreviewTest, TypingAPageNumberAndEnterShowsThatPage) {
    preview([&](TF_Preview& w) {
        QTest::keyClicks(w.NumEdit1, "3");
        press(Qt::Key_Return);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 3);
        EXPECT_EQ(w.NumEdit1->text(), "3");
        EXPECT_EQ(w.L_Status->caption(), "Página 3 de 5");

        // Beyond the last page the viewer shows the last one, and so does the box.
        w.NumEdit1->selectAll();
        QTest::keyClicks(w.NumEdit1, "9");
        press(Qt::Key_Return);
        // Typing 9 on a 5-page report makes the viewer show page 5, and the box is rewritten to
        // "5".
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 5);
        EXPECT_EQ(w.NumEdit1->text(), "5");

        // Leaving the box goes to the typed page as well.
        w.NumEdit1->selectAll();
        QTest::keyClicks(w.NumEdit1, "2");
        // Leaving the box with Tab applies the typed page, just as Enter does.
        press(Qt::Key_Tab);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
    });
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PreviewTest, ThePageBoxShowsThePageDisplayedWhenTheTypedPageIsNotShown) {
    // Each number leaves the viewer on the page it was on, so it reports no
    // page change: the box must still come back to that page.
    const struct {
        const char* name;
        bool fromLastPage;
        const char* typed;
        int shown;
    } cases[] = {
        {"beyond the last page, on the last page", true, "9", 5},
        {"zero on the first page", false, "0", 1},
    };
    preview([&](TF_Preview& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case starts from a known page, so the typed number leaves the viewer where it
            // already was.
            if (c.fromLastPage)
                w.ppViewer1->lastPage();
            else
                w.ppViewer1->firstPage();
            w.NumEdit1->selectAll();
            QTest::keyClicks(w.NumEdit1, c.typed);
            ASSERT_EQ(w.NumEdit1->text(), c.typed);
            press(Qt::Key_Return);
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), c.shown);
            // The box is rewritten to the page shown even though the viewer reported no page
            // change.
            EXPECT_EQ(w.NumEdit1->text(), QString::number(c.shown));
        }
    });
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PreviewTest, ThePageBoxTakesTheNumbersOfALongReportInTheFontsUsersHave) {
    SampleReport longReport(25000);
    preview(*longReport.report, [&](TF_Preview& w) {
        const int last = w.ppViewer1->pageCount();
        // At least 1000 pages are needed so that page numbers carry a thousands separator.
        ASSERT_GE(last, 1000);
        for (const char* family : {"Liberation Sans", "DejaVu Sans"}) {
            SCOPED_TRACE(family);
            QFont font = w.NumEdit1->font();
            font.setFamily(family);
            w.NumEdit1->setFont(font);
            // The font must really take the family. Otherwise the width check below would measure
            // a fallback font.
            ASSERT_EQ(QFontInfo(w.NumEdit1->font()).family(), family);

            w.NumEdit1->selectAll();
            QTest::keyClicks(w.NumEdit1, "1111");
            press(Qt::Key_Return);
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1111);
            EXPECT_EQ(w.NumEdit1->text(), "1111");

            // Five digits still go in; the viewer then shows the last page.
            w.NumEdit1->selectAll();
            QTest::keyClicks(w.NumEdit1, "12345");
            EXPECT_EQ(w.NumEdit1->text(), "12345");
            press(Qt::Key_Return);
            EXPECT_EQ(w.ppViewer1->absolutePageNo(), last);
            EXPECT_EQ(w.NumEdit1->text(), QString::number(last));

            // Out of the box the number is painted whole, with its separator.
            press(Qt::Key_Tab);
            // The expected text assumes a last page from 1000 to 1999. For 1250, last % 1000 is
            // 250, giving "1.250". For 1007, the zero padding gives "1.007".
            EXPECT_EQ(w.NumEdit1->paintedText(), QString("1.%1").arg(last % 1000, 3, 10, QChar('0')));
            // "99.999", a five-digit number with its separator, must fit within the box's contents
            // width minus 4 pixels.
            EXPECT_LE(QFontMetrics(w.NumEdit1->font()).horizontalAdvance("99.999"), w.NumEdit1->contentsRect().width() - 4);
            // Tab moved the focus away, so it is put back in the box before the next family is
            // tried.
            w.setActiveControl(w.NumEdit1);
        }
    });
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PreviewTest, PageKeysScrollAndTurnPages) {
    preview([&](TF_Preview& w) {
        QScrollBar* vertical = w.ppViewer1->verticalScrollBar();
        const int bottom = vertical->maximum();
        const int step = vertical->singleStep();
        // The scroll range must exceed ten steps, so that one PageDown moves exactly 10 steps
        // without being clamped.
        ASSERT_GT(bottom, 10 * step);

        press(Qt::Key_PageDown);
        // PageDown scrolls by ten single steps. For example, with a step of 20 the value becomes
        // 200.
        EXPECT_EQ(vertical->value(), 10 * step);
        press(Qt::Key_End);
        EXPECT_EQ(vertical->value(), bottom);
        press(Qt::Key_PageDown);  // at the bottom: the next page from its top
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(vertical->value(), 0);
        press(Qt::Key_PageUp);  // at the top: the previous page at its bottom
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        // Page 1 is entered at its own maximum, which is compared directly rather than taken from
        // the earlier value.
        EXPECT_EQ(vertical->value(), vertical->maximum());
        press(Qt::Key_PageUp);
        // From the bottom of page 1, PageUp moves back ten steps without turning the page.
        EXPECT_EQ(vertical->value(), bottom - 10 * step);
        press(Qt::Key_Home);
        EXPECT_EQ(vertical->value(), 0);
        press(Qt::Key_Down);
        EXPECT_EQ(vertical->value(), step);
        press(Qt::Key_Up);
        EXPECT_EQ(vertical->value(), 0);

        // Ctrl+End and Ctrl+Home turn to the last and first pages.
        press(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 5);
        press(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);  // not Ctrl alone: only scrolls
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(vertical->value(), bottom);

        // At 150% the page is wider than the view, so the horizontal bar has a range for Right and
        // Left to move through.
        w.ppViewer1->setZoomPercentage(150);
        QScrollBar* horizontal = w.ppViewer1->horizontalScrollBar();
        ASSERT_GT(horizontal->maximum(), 0);
        horizontal->setValue(0);
        press(Qt::Key_Right);
        EXPECT_EQ(horizontal->value(), horizontal->singleStep());
        press(Qt::Key_Left);
        EXPECT_EQ(horizontal->value(), 0);
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);  // no key left the page box
    });
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PreviewTest, PageButtonsGoNowhereBeyondTheEnds) {
    preview([&](TF_Preview& w) {
        // The expected pages: SpeedButton4 leaves page 1 unchanged, SpeedButton5 goes from 1 to 2
        // and stays on 5 at the end, SpeedButton6 goes to 5, and SpeedButton3 returns to 1.
        QTest::mouseClick(w.SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
        QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
        QTest::mouseClick(w.SpeedButton6, Qt::LeftButton);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 5);
        QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 5);
        EXPECT_EQ(w.NumEdit1->text(), "5");
        QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
    });
}

TEST_F(PreviewTest, ZoomBoxSetsTheViewerAndReturnsToThePageBox) {
    preview([&](TF_Preview& w) {
        // The scrolled canvas's size shows what a zoom setting actually does.
        QWidget* canvas = w.ppViewer1->scrollBox()->widget();
        // Ctrl+Z moves the focus to the zoom box. Picking an item applies it and returns the focus
        // to the page box.
        press(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.AdrockComboBox1);
        press(Qt::Key_Down);  // "Página Inteira"
        EXPECT_EQ(w.ppViewer1->zoomSetting(), Zoom::WholePage);
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);

        press(Qt::Key_Z, Qt::ControlModifier);
        press(Qt::Key_Down);  // "Tamanho Normal"
        EXPECT_EQ(w.AdrockComboBox1->currentText(), "Tamanho Normal");
        EXPECT_EQ(w.ppViewer1->zoomPercentage(), 100);
        const QSize normal = canvas->size();

        press(Qt::Key_Z, Qt::ControlModifier);
        // End selects the last item of the zoom box, "150%".
        press(Qt::Key_End);  // "150%"
        EXPECT_EQ(w.ppViewer1->zoomPercentage(), 150);
        EXPECT_GT(canvas->width(), normal.width());

        press(Qt::Key_Z, Qt::ControlModifier);
        press(Qt::Key_Up);  // "100%": the same view as "Tamanho Normal"
        EXPECT_EQ(w.AdrockComboBox1->currentText(), "100%");
        // "100%" gives the same canvas size as "Tamanho Normal".
        EXPECT_EQ(canvas->size(), normal);

        press(Qt::Key_G, Qt::ControlModifier);  // back in the page box
        EXPECT_EQ(QApplication::focusWidget(), w.NumEdit1);

        press(Qt::Key_Z, Qt::ControlModifier);
        press(Qt::Key_Escape);  // Esc closes the window from the zoom box too
        EXPECT_EQ(w.modalResult(), ui::ModalResult::Cancel);
    });
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PreviewTest, CtrlPPrintsThePagesShownThroughThePrintDialog) {
    QTemporaryDir dir;
    dialogs->pdfFile = dir.filePath("preview.pdf");
    // The first print dialog is answered with cancel. The later Ctrl+P gets the presenter's
    // acceptance and is redirected to pdfFile.
    dialogs->queuePrintAnswer(false);  // the first time the user cancels
    preview([&](TF_Preview& w) {
        QTest::mouseClick(w.B_Imprime, Qt::LeftButton);
        EXPECT_FALSE(QFile::exists(dialogs->pdfFile));

        press(Qt::Key_P, Qt::ControlModifier);
        // Two requests: the cancelled one from the button click and the one from Ctrl+P.
        EXPECT_EQ(dialogs->printRequests(), 2);
        EXPECT_TRUE(dialogs->lastPrint.allowPageRange);
        EXPECT_EQ(dialogs->lastPrint.maxPage, 5);
        EXPECT_TRUE(sample.report->output().showPrintDialog);  // the report's setting is kept
        // pagesProduced is still 5, so printing used the pages already shown instead of running
        // the report again.
        EXPECT_EQ(sample.pagesProduced, 5);  // printed from the pages shown
    });
    const QString text = pdfText(dialogs->pdfFile);
    EXPECT_TRUE(text.contains("Relatório de teste")) << text.toStdString();
    // The trailing newline keeps "Linha 10" to "Linha 19" from matching.
    EXPECT_TRUE(text.contains("Linha 1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Linha 100")) << text.toStdString();
    // pdftotext ends each page with a form feed, so five form feeds mean five printed pages.
    EXPECT_EQ(text.count('\f'), 5);
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PreviewTest, AFailedRunIsTriedAgainOnTheNextVisitOfThePageBox) {
    bool fail = true;
    // While fail is true, the header band's BeforePrint throws. Afterwards it counts into
    // pagesProduced.
    sample.report->band("ppHeaderBand1")->setBeforePrint([&](report::Band&) {
        if (fail) throw report::ReportError("ORA-03113: end-of-file on communication channel");
        ++sample.pagesProduced;
    });
    preview([&](TF_Preview& w) {
        // The failure on opening reached the hook once and left the viewer with no pages.
        ASSERT_EQ(hooked.size(), 1);
        EXPECT_TRUE(hooked.at(0).contains("ORA-03113"));
        EXPECT_EQ(w.ppViewer1->pageCount(), 0);
        fail = false;
        // Leaving the page box and coming back runs the report again, and it now succeeds.
        press(Qt::Key_Tab);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(w.ppViewer1->pageCount(), 5);
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);
    });
    // Still one entry, because the second run raised nothing.
    EXPECT_EQ(hooked.size(), 1);
}

TEST_F(PreviewTest, APageNumberBeyondThe32BitRangeIsAConversionError) {
    preview([&](TF_Preview& w) {
        // Moving to page 2 first shows that the failed conversion leaves both the viewer and the
        // box on page 2.
        QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
        // 3e9 is above the largest 32-bit signed integer, 2147483647.
        w.NumEdit1->setValue(3e9);
        press(Qt::Key_Return);
        ASSERT_EQ(hooked.size(), 1);
        EXPECT_TRUE(hooked.at(0).contains("3000000000")) << hooked.at(0).toStdString();
        EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(w.NumEdit1->text(), "2");
    });
}

}  // namespace

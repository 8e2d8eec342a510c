// The print form base through a report form derived from it: the click guard,
// the Enter convention, translations, printer set-up and the hand-over to the
// preview window, on real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <memory>

#include "forms/preview.h"
#include "i18n/dispatcher.h"
#include "pdf_presenter.h"
#include "sample_print_form.h"
#include "sample_report.h"
#include "testsupport/qstring_printer.h"
#include "testsupport/scratch_directory.h"

namespace {

void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Falls back to the active window when no widget has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow(), key,
                    mods);
}

QString pdfText(const QString& path) {
    QProcess tool;
    tool.start("pdftotext", {path, "-"});
    if (!tool.waitForFinished(20000)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// A user's click that waits in the event queue until someone processes messages.
void postClick(QWidget* button) {
    // The press is aimed at the button's centre. The global point is derived from it, as a real
    // click would carry both.
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    // Posted, not sent: nothing happens until an event loop or processMessages delivers the click.
    // This is how a second click can arrive while a report is running.
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

class PrintFormTest : public ::testing::Test {
protected:
    // Waiting for activation means focus changes and key presses in the tests reach this window.
    void SetUp() override {
        app.setPresenter(dialogs);
        app.setDispatcher(&siLangDispatcher_Main);
        app.setExceptionHook([this](const std::exception& e, QObject*) { hooked << QString::fromUtf8(e.what()); });
        app.createForm(form);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    QWidget* button(const QString& name) const { return form->findChild<QWidget*>(name); }

    // Declared before app, so it is constructed first and destroyed after app, which is given its
    // address.
    i18n::Dispatcher siLangDispatcher_Main;
    ui::Application app;
    std::shared_ptr<PdfPresenter> dialogs = std::make_shared<PdfPresenter>();
    // QPointer so that a deleted form reads null.
    QPointer<TF_SampleReport> form;
    QStringList hooked;
};

TEST_F(PrintFormTest, AReportClickWhileAReportRunsIsIgnored) {
    EXPECT_EQ(form->B_Visualiza->onClick.handlerName(), "ClickVisualiza");
    EXPECT_EQ(form->B_Imprime->onClick.handlerName(), "ClickImprime");
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"B_Visualiza", "B_Imprime"},
                 {"B_Imprime", "B_Visualiza"},
                 {"B_Visualiza", "B_Visualiza"},
                 {"B_Imprime", "B_Imprime"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        form->log.clear();
        int runs = 0;
        // Only the first run posts the extra click. If the guard let a second run through, it
        // would log without posting again.
        form->duringRun = [&](QObject*) {
            if (++runs > 1) return;
            postClick(button(c.second));  // the user clicks again while the report runs
            // Delivers the posted click while the first run is still in progress. The log must
            // still show only the first button.
            app.processMessages();
        };
        QTest::mouseClick(button(c.first), Qt::LeftButton);
        EXPECT_EQ(form->log, QStringList({c.first}));  // the run that came first only, with its own Sender

        form->duringRun = nullptr;
        // Once the run has ended, the same click is accepted and logged.
        QTest::mouseClick(button(c.second), Qt::LeftButton);  // once it ended, clicks work again
        EXPECT_EQ(form->log, QStringList({c.first, c.second}));
    }
    EXPECT_TRUE(hooked.isEmpty());
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(PrintFormTest, AFailedRunLeavesTheGuardOpen) {
    form->duringRun = [](QObject*) { throw rtl::Exception("ORA-00942: table or view does not exist"); };
    // The thrown exception reaches the hook. The next click still runs, so a failure does not
    // leave the guard closed.
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(hooked, QStringList({"ORA-00942: table or view does not exist"}));
    form->duringRun = nullptr;
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form->log, QStringList({"B_Imprime", "B_Visualiza"}));
}

TEST_F(PrintFormTest, AnExitCheckThatRejectsTheValueStopsTheReport) {
    for (const char* name : {"B_Visualiza", "B_Imprime"}) {
        SCOPED_TRACE(name);
        dialogs->clear();
        form->setActiveControl(form->edtCodigo);
        // "12a" fails toInt and is not empty, so edtCodigoExit warns and aborts silently before
        // the report handler is reached.
        form->edtCodigo->setText("12a");
        QTest::mouseClick(button(name), Qt::LeftButton);
        EXPECT_TRUE(form->log.isEmpty());
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages().front().text, "Código inválido!");
        // The rejected field keeps the focus.
        EXPECT_EQ(form->activeControl(), form->edtCodigo);
    }
    form->edtCodigo->setText("12");
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form->log, QStringList({"B_Visualiza"}));
    EXPECT_EQ(form->activeControl(), nullptr);  // the click took the focus away
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PrintFormTest, AValueOutOfItsRangeStopsTheReport) {
    form->edtQuantidade->setMinValue(1);
    form->edtQuantidade->setMaxValue(10);
    form->setActiveControl(form->edtQuantidade);
    // 20 is above the maximum of 10. Trying to leave the field beeps once and keeps the focus
    // there.
    QTest::keyClicks(form->edtQuantidade, "20");
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
    EXPECT_TRUE(form->log.isEmpty());
    EXPECT_EQ(form->edtQuantidade->beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->edtQuantidade);
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PrintFormTest, AnExitHandlerThatMovesTheFocusLetsTheReportRun) {
    form->setActiveControl(form->edtUltimo);
    // Leaving the last field moves the focus elsewhere. The report still runs, and the focus stays
    // where the handler put it.
    form->onExitUltimo = [this] { form->edtCodigo->setFocus(); };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form->log, QStringList({"B_Visualiza"}));
    EXPECT_EQ(QApplication::focusWidget(), form->edtCodigo);
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PrintFormTest, EnterMovesThroughTheFieldsMemosAndGridsKeepIt) {
    form->setActiveControl(form->edtCodigo);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->edtQuantidade);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->edtLinhas);
    QTest::keyClicks(form->edtLinhas, "101");
    press(Qt::Key_Return);  // a memo receives it
    QTest::keyClicks(form->edtLinhas, "102");
    EXPECT_EQ(form->edtLinhas->lines(), QStringList({"101", "102"}));
    EXPECT_EQ(QApplication::focusWidget(), form->edtLinhas);

    SampleGrid* grid = form->grdDados;
    form->setActiveControl(grid);
    press(Qt::Key_Return);  // the grid moves one column and still receives the key
    EXPECT_EQ(grid->currentIndex().column(), 1);
    EXPECT_EQ(grid->entersReceived, 1);
    // Row 1, column 2 is the last column of the grid's 2x3 model.
    grid->setCurrentIndex(grid->model()->index(1, 2));
    press(Qt::Key_Return);  // from the last column to the first
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    form->setActiveControl(form->edtUltimo);
    press(Qt::Key_Return);  // from the last field back to the first
    EXPECT_EQ(QApplication::focusWidget(), form->edtCodigo);

    press(Qt::Key_Escape);  // Esc has no binding on a print form
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PrintFormTest, CaptionsHintsAndDialogTextsFollowTheDispatchersLanguage) {
    EXPECT_EQ(form->caption(), "Relatorio");
    EXPECT_EQ(form->B_Sair->caption(), "&Sair");
    // Exportar and Envia are hidden on this form.
    EXPECT_FALSE(form->B_Exportar->isVisible());
    EXPECT_FALSE(form->B_Envia->isVisible());

    siLangDispatcher_Main.setActiveLanguage(i18n::Language::Spanish);
    EXPECT_EQ(form->caption(), "Reporte");
    EXPECT_EQ(form->B_Sair->caption(), "&Salir");
    EXPECT_EQ(form->B_Sair->hint(), "Cierre la ventana");
    EXPECT_EQ(form->B_Visualiza->caption(), "&Ver");
    EXPECT_EQ(form->B_Visualiza->hint(), "Vea el informe en video");
    EXPECT_EQ(form->B_Imprime->caption(), "&Imprime");
    EXPECT_EQ(form->B_Imprime->hint(), "Imprimir el informe");
    EXPECT_EQ(form->B_Envia->hint(), "Enviar correo");
    EXPECT_EQ(form->B_Exportar->caption(), "E&xportar");
    form->setActiveControl(form->edtCodigo);
    form->edtCodigo->setText("x");
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages().front().title, "Advertencia");
    form->edtCodigo->clear();

    siLangDispatcher_Main.setActiveLanguage(i18n::Language::English);
    EXPECT_EQ(form->caption(), "Report");
    EXPECT_EQ(form->B_Sair->caption(), "E&xit");
    EXPECT_EQ(form->B_Visualiza->caption(), "&View");
    EXPECT_EQ(form->B_Imprime->caption(), "&Print");
    EXPECT_EQ(form->B_Envia->caption(), "&Send");
    EXPECT_EQ(form->B_Imprime->hint(), "Print the report");
    // Exportar keeps the same caption in English as in Spanish.
    EXPECT_EQ(form->B_Exportar->caption(), "E&xportar");
    // With no answer queued, the confirmation is expected to return Yes. Its recorded title
    // follows the language.
    EXPECT_EQ(app.messageDlg("?", ui::MsgDlgType::Confirmation, ui::mbYesNo), ui::ModalResult::Yes);
    EXPECT_EQ(dialogs->messages().back().title, "Confirm");

    siLangDispatcher_Main.setActiveLanguage(i18n::Language::Portuguese);
    EXPECT_EQ(form->B_Visualiza->hint(), "Exibir o relatório em vídeo");
}

TEST_F(PrintFormTest, ThePrinterChosenInPrinterSetUpIsTheOneTheNextPrintUses) {
    const testsupport::ScratchDirectory dir;
    const QString chosenFile = QString::fromStdString(dir.file("chosen.pdf"));
    dialogs->pdfFile = chosenFile;  // the user chooses a printer (to a file) and two copies
    dialogs->copies = 2;
    // The set-up dialog is answered with the PDF file and 2 copies. It is the first print request.
    form->B_ConfiguraClick(form);
    EXPECT_EQ(dialogs->printRequests(), 1);
    EXPECT_TRUE(dialogs->lastPrint.allowPageRange);
    dialogs->pdfFile.clear();  // the print dialog that follows is only confirmed
    // A page range chosen there belongs to no later job.
    app.printer().setPrintRange(QPrinter::PageRange);
    app.printer().setFromTo(2, 2);

    // A report of another form of the module, printed from its preview.
    QPointer<TF_SampleReport> other;
    app.createForm(other);
    SampleReport sample(30);
    // Preview blocks until its window closes, so the keys are queued first. The callback waits for
    // the window and its page box, then prints with Ctrl+P and closes with Esc.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitFor([] { return forms::F_Preview && forms::F_Preview->isVisible(); }, 5000)) return;
        if (!QTest::qWaitFor([] { return QApplication::focusWidget() == forms::F_Preview->NumEdit1; }, 5000))
            ADD_FAILURE() << "the page box never took the focus";
        press(Qt::Key_P, Qt::ControlModifier);
        press(Qt::Key_Escape);
    });
    other->Preview(other, *sample.report);

    EXPECT_EQ(dialogs->printRequests(), 2);
    // The second dialog had no file set by the presenter. So the file and copy count it opened
    // with come from the printer set-up.
    EXPECT_EQ(dialogs->fileShown, chosenFile);  // the print dialog opens on the printer chosen
    EXPECT_EQ(dialogs->copiesShown, 2);
    const QString printed = pdfText(chosenFile);
    EXPECT_TRUE(printed.contains("Linha 1\n")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Linha 30\n")) << printed.toStdString();
    EXPECT_TRUE(hooked.isEmpty());
    other->free();
}

TEST_F(PrintFormTest, PreviewShowsTheReportAndReleasesTheWindowWhenItCloses) {
    SampleReport sample(30);
    int pagesSeen = 0;
    // The preview is opened from inside the report run, with that run's sender. Its key presses
    // are queued before Preview blocks.
    form->duringRun = [&](QObject* sender) {
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitFor([] { return forms::F_Preview && forms::F_Preview->isVisible(); }, 5000)) return;
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == forms::F_Preview->NumEdit1; }, 5000));
            pagesSeen = forms::F_Preview->ppViewer1->pageCount();
            press(Qt::Key_Escape);
        });
        form->Preview(sender, *sample.report);
    };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    // The 30-line report is expected on 2 pages.
    EXPECT_EQ(pagesSeen, 2);
    // The window's pointer becomes null once it is released. This is waited for, up to 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return forms::F_Preview.isNull(); }, 5000));  // released

    form->duringRun = nullptr;
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);  // the guard is open again
    // A second run is logged, so the guard opened again after the preview closed.
    EXPECT_EQ(form->log, QStringList({"B_Visualiza", "B_Visualiza"}));
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(PrintFormTest, ExitClosesTheWindow) {
    QTest::mouseClick(form->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace

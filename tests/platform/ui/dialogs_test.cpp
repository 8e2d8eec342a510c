// The Qt presenter on real dialogs, the clipboard and the process helpers.
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "ui/cursor.h"
#include "ui/gui_application.h"
#include "ui_fixture.h"

using DialogsTest = UiTest;

// Passing nullptr as the presenter routes messageDlg to a real QMessageBox, and the Spanish
// dispatcher supplies the localized title and captions checked below.
TEST_F(DialogsTest, QtPresenterShowsARealMessageBoxAndReturnsTheClickedButton) {
    app.setPresenter(nullptr);  // back to the real dialogs
    i18n::Dispatcher dispatcher;
    dispatcher.setActiveLanguage(i18n::Language::Spanish);
    app.setDispatcher(&dispatcher);
    QString title;
    QStringList captions;
    // The message box runs its own modal loop, so a zero-delay timer runs this inspection inside
    // that loop; clicking "&No" ends the loop and returns control to messageDlg.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&No") b->click();
    });
    EXPECT_EQ(app.messageDlg("¿Continuar?", ui::MsgDlgType::Confirmation, ui::mbYesNo), ui::ModalResult::No);
    EXPECT_EQ(title, "Confirmar");
    // Sorting makes the check independent of the order the platform style gives the buttons.
    captions.sort();
    EXPECT_EQ(captions, QStringList({"&No", "&Sí"}));
}

// A rejected print dialog makes printDialog return false.
TEST_F(DialogsTest, QtPrintDialogOffersTheRequestsFileAndForgetsItWhenCancelled) {
    app.setPresenter(nullptr);
    QPrinter printer;
    const QPrinter::OutputFormat format = printer.outputFormat();
    ui::PrintRequest request;
    request.printer = &printer;
    request.allowPrintToFile = true;
    request.outputFile = "/tmp/Documentos/Report.pdf";
    QString offered = "no dialog";
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // The dialog's file box is the child named "filename"; the fallback strings tell a missing
        // dialog apart from a missing box.
        auto* file = dialog->findChild<QLineEdit*>("filename");
        offered = file ? file->text() : "no file box";
        dialog->reject();
    });
    EXPECT_FALSE(app.printDialog(request));
    EXPECT_EQ(offered, "/tmp/Documentos/Report.pdf");
    // Cancelled: the printer prints where it printed before.
    EXPECT_EQ(printer.outputFileName(), "");
    // After the cancel, the output format is back to what the printer had before the dialog
    // opened.
    EXPECT_EQ(printer.outputFormat(), format);
}

TEST_F(DialogsTest, ClipboardRoundTripsThroughThePresenter) {
    app.setPresenter(nullptr);
    // CRLF line ends and accented text must come back unchanged through the real clipboard.
    app.setClipboardText("****** Mensagem Técnica ******\r\nORA-00001\r\n");
    EXPECT_EQ(app.clipboardText(), "****** Mensagem Técnica ******\r\nORA-00001\r\n");
}

TEST_F(DialogsTest, RecordingPresenterAnswersSaveAndPrintFromItsQueues) {
    dialogs->queueSaveAnswer(QString("/tmp/relatorio.xlsx"));
    EXPECT_EQ(app.saveDialog({"Exportar", "/tmp", "relatorio", "Excel (*.xlsx)", "xlsx"}), "/tmp/relatorio.xlsx");
    // With nothing left in the save queue, the recording presenter answers as if the user
    // cancelled.
    EXPECT_EQ(app.saveDialog({}), std::nullopt);  // nothing queued: cancelled
    // Both save calls are recorded, including the cancelled one.
    EXPECT_EQ(dialogs->saveRequests().size(), 2u);
    ui::PrintRequest print;
    dialogs->queuePrintAnswer(false);
    EXPECT_FALSE(app.printDialog(print));
    // With the print queue empty, the recording presenter answers true.
    EXPECT_TRUE(app.printDialog(print));
    EXPECT_EQ(dialogs->printRequests(), 2);
}

TEST_F(DialogsTest, UsesTheHostsQApplicationWithoutOwningIt) {
    // The fixture's QApplication already exists, so ensureGuiApplication returns it rather than
    // creating one.
    EXPECT_EQ(ui::ensureGuiApplication(), qApp);
    EXPECT_FALSE(ui::ownsGuiApplication());
    ui::releaseGuiApplication();  // not ours: left alone
    EXPECT_NE(QCoreApplication::instance(), nullptr);
}

TEST_F(DialogsTest, WaitCursorsNest) {
    EXPECT_EQ(ui::currentCursor(), ui::Cursor::Default);
    {
        ui::CursorScope hourglass(ui::Cursor::HourGlass);
        {
            ui::CursorScope sql(ui::Cursor::DatabaseWait);
            // DatabaseWait shows as Qt::BusyCursor, while HourGlass shows as Qt::WaitCursor below.
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        }
        EXPECT_EQ(ui::currentCursor(), ui::Cursor::HourGlass);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Leaving the outermost scope removes the override entirely instead of leaving a default
    // cursor pushed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

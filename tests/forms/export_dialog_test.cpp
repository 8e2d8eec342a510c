// The export dialog on real widgets: opened by exportar_relatorio, driven by
// keys and clicks inside its modal loop, writing real files.
#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>

#include "export_fixture.h"
#include "forms/relatorio_exportar.h"
#include "sample_report.h"
#include "testsupport/event_handler_steps.h"
#include "testsupport/xlsx_reader.h"

namespace {

using forms::TF_RelatorioExportar;

class ExportDialogTest : public ExportTest {
protected:
    // Opens the dialog through exportar_relatorio and runs steps inside its
    // modal loop; closes it afterwards if the steps did not.
    void runDialog(const std::function<void(TF_RelatorioExportar&)>& steps) {
        bool ran = false;
        // The dialog's creation lets queued events through before it shows:
        // wait for its modal loop.
        std::function<void()> whenShown = [&] {
            QPointer<TF_RelatorioExportar> dialog =
                qobject_cast<TF_RelatorioExportar*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(10, whenShown);
                return;
            }
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            ran = true;
            testsupport::runInEventHandler([&] { steps(*dialog); });
            if (dialog && dialog->isVisible()) dialog->close();
        };
        QTimer::singleShot(0, whenShown);
        seed();
        form->exportar_relatorio(openAll(), *sample.report, 3);
        EXPECT_TRUE(ran);
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void typePath(TF_RelatorioExportar& d, const QString& text) {
        d.caminho->setFocus();
        d.caminho->selectAll();
        QTest::keyClicks(d.caminho, text);
    }

    SampleReport sample{3};
};

TEST_F(ExportDialogTest, LooksAsDescribedAndOpensOnExcel) {
    runDialog([&](TF_RelatorioExportar& d) {
        EXPECT_EQ(d.windowTitle(), "Exportar");
        EXPECT_EQ(d.objectName(), "F_RelatorioExportar");
        EXPECT_EQ(d.cxComboFormaExportar->items(), QStringList({"Excel", "PDF"}));
        EXPECT_EQ(d.cxComboFormaExportar->itemIndex(), 0);
        EXPECT_EQ(d.B_Localiza->caption(), "&Salvar");
        EXPECT_EQ(d.B_Localiza->hint(), "Salvar");
        EXPECT_TRUE(d.B_Localiza->isVisible());
        EXPECT_FALSE(d.b_detalhe->isVisible());
        EXPECT_FALSE(d.b_imprime->isVisible());
        EXPECT_FALSE(d.b_grafico->isVisible());
        EXPECT_EQ(d.NumeroTotalColunas, 3);
        ASSERT_TRUE(d.printForm());
        EXPECT_FALSE(d.printForm()->isVisible());
        if (const QByteArray dir = qgetenv("OFFAL_SCREENSHOT_DIR"); !dir.isEmpty()) {
            typePath(d, "/home/usuario/relatorios/rendimento.xlsx");
            d.grab().save(QString::fromUtf8(dir) + "/export_dialog.png");
        }
    });
}

TEST_F(ExportDialogTest, SavesSpreadsheetsAndPdfsUntilClosed) {
    QPointer<forms::TF_Print_Form5> hiddenForm;
    runDialog([&](TF_RelatorioExportar& d) {
        hiddenForm = d.printForm();
        // An empty path: the message, the focus back in the path.
        click(d.B_Localiza);
        ASSERT_EQ(messageTexts(),
                  QStringList({"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"}));
        EXPECT_EQ(dialogs->messages()[0].type, ui::MsgDlgType::Information);
        EXPECT_EQ(QApplication::focusWidget(), d.caminho);

        // The file button asks the save dialog; its answer replaces the path.
        dialogs->queueSaveAnswer(path("escolhido.xlsx"));
        click(d.b_arquivo);
        ASSERT_EQ(dialogs->saveRequests().size(), 1u);
        EXPECT_EQ(dialogs->saveRequests()[0].defaultSuffix, "xlsx");
        EXPECT_EQ(dialogs->saveRequests()[0].filter, "");
        EXPECT_EQ(dialogs->saveRequests()[0].directory, "");
        EXPECT_EQ(d.caminho->text(), path("escolhido.xlsx"));
        dialogs->queueSaveAnswer(std::nullopt);  // cancelled: the path stays
        click(d.b_arquivo);
        EXPECT_EQ(d.caminho->text(), path("escolhido.xlsx"));

        // Salvar twice: the second workbook holds one more worksheet.
        dialogs->clear();
        dialogs->queueMessageAnswer(ui::ModalResult::No);
        click(d.B_Localiza);
        EXPECT_EQ(testsupport::XlsxFile(dir_.file("escolhido.xlsx")).sheetNames(),
                  QStringList({"Relatório", "Sheet2"}));
        typePath(d, path("segundo.xlsx"));
        dialogs->queueMessageAnswer(ui::ModalResult::No);
        click(d.B_Localiza);
        const testsupport::XlsxFile second(dir_.file("segundo.xlsx"));
        EXPECT_EQ(second.sheetNames(), QStringList({"Relatório", "Sheet2", "Sheet3"}));
        EXPECT_EQ(second.cell(0, "B2").text, "FÍGADO");
        EXPECT_EQ(messageTexts().size(), 2);

        // PDF, picked by keys; ".pdf" goes after the typed path, whatever it ends in.
        d.cxComboFormaExportar->setFocus();
        QTest::keyClick(d.cxComboFormaExportar, Qt::Key_Down);
        EXPECT_EQ(d.cxComboFormaExportar->itemIndex(), 1);
        typePath(d, path("relatorio.pdf"));
        dialogs->clear();
        click(d.B_Localiza);
        EXPECT_EQ(messageTexts(), QStringList({"Relatório exportado com sucesso"}));
        EXPECT_TRUE(QFileInfo::exists(path("relatorio.pdf.pdf")));
        EXPECT_FALSE(QFileInfo::exists(path("relatorio.pdf")));

        // Esc closes the dialog: its modal loop ends.
        d.setActiveControl(d.caminho);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(d.modalResult(), ui::ModalResult::Cancel);
    });
    EXPECT_TRUE(hooked.isEmpty()) << hooked.join("\n").toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forms::F_RelatorioExportar.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the release its destruction asked for
    EXPECT_TRUE(hiddenForm.isNull());
}

}  // namespace

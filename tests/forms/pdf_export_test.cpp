// The PDF route: the report printed through the engine's PDF device, the
// overwrite question, and the text of the file as pdftotext reads it.
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "export_fixture.h"
#include "report/report.h"
#include "sample_report.h"

namespace {

// Runs pdftotext with "-" as the output, so the page text arrives on standard output. If the tool
// cannot start or does not finish within 20 seconds, an empty string comes back, and the contains
// checks then fail instead of the test hanging.
QString pdfText(const QString& file) {
    QProcess tool;
    tool.start("pdftotext", {file, "-"});
    if (!tool.waitForFinished(20000)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class PdfExportTest : public ExportTest {};

// Covers three cases on one path: a new file, then an existing file answered No, then the same
// file answered Yes.
TEST_F(PdfExportTest, PrintsTheReportToAPdfFileAndAsksBeforeReplacingOne) {
    SampleReport sample(3);
    form->exportar_pdf(*sample.report, path("relatorio.pdf"));
    EXPECT_EQ(messageTexts(), QStringList({"Relatório exportado com sucesso"}));
    EXPECT_EQ(dialogs->messages()[0].type, ui::MsgDlgType::Information);
    EXPECT_EQ(dialogs->printRequests(), 0);  // no print dialog
    // The report's output device is still the PDF file device after the export returns.
    EXPECT_EQ(sample.report->output().deviceType, report::kPdfFileDevice);  // kept afterwards
    const QString text = pdfText(path("relatorio.pdf"));
    EXPECT_TRUE(text.contains("Relatório de teste")) << text.toStdString();
    EXPECT_TRUE(text.contains("Linha 3")) << text.toStdString();

    // No: nothing is written.
    writeFile(path("relatorio.pdf"), "earlier");
    // Clearing the recorded dialogs makes messages()[0] the first message of this call and not of
    // the earlier export.
    dialogs->clear();
    // The queued No answers the overwrite question. The file must then keep its "earlier" bytes.
    dialogs->queueMessageAnswer(ui::ModalResult::No);
    form->exportar_pdf(*sample.report, path("relatorio.pdf"));
    EXPECT_EQ(messageTexts(), QStringList({"O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"}));
    EXPECT_EQ(dialogs->messages()[0].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(bytesOf(path("relatorio.pdf")), "earlier");

    // Yes: replaced.
    dialogs->clear();
    dialogs->queueMessageAnswer(ui::ModalResult::Yes);
    form->exportar_pdf(*sample.report, path("relatorio.pdf"));
    // Two messages are expected: the overwrite question and then the success note.
    EXPECT_EQ(dialogs->messages().size(), 2u);
    EXPECT_TRUE(pdfText(path("relatorio.pdf")).contains("Linha 1"));
}

TEST_F(PdfExportTest, AsksAboutTheFileTheDeviceWritesNotThePathAsTyped) {
    // The device turns backslashes into slashes: a typed "sub\\x.pdf" writes sub/x.pdf.
    SampleReport sample(1);
    ASSERT_TRUE(QDir(path("")).mkpath("sub"));
    writeFile(path("sub/x.pdf"), "earlier");
    const QString typed = path("sub") + "\\x.pdf";
    // The typed name, with its backslash, names no file. So the overwrite question can only come
    // from checking the path that the device will actually write.
    ASSERT_FALSE(QFileInfo::exists(typed));
    dialogs->queueMessageAnswer(ui::ModalResult::No);
    form->exportar_pdf(*sample.report, typed);
    EXPECT_EQ(messageTexts(), QStringList({"O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"}));
    EXPECT_EQ(bytesOf(path("sub/x.pdf")), "earlier");

    dialogs->clear();
    dialogs->queueMessageAnswer(ui::ModalResult::Yes);
    form->exportar_pdf(*sample.report, typed);
    EXPECT_EQ(dialogs->messages().size(), 2u);
    EXPECT_TRUE(pdfText(path("sub/x.pdf")).contains("Linha 1"));
}

}  // namespace

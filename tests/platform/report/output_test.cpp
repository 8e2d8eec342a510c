// Output devices: the PDF file device and the printer write the same pages the
// screen shows; PDF text is real, selectable text in embedded fonts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "every_kind_report.h"
#include "report/layout_engine.h"
#include "report/output.h"
#include "report_fixture.h"
#include "rtl/file_replacement.h"

namespace report::test {
namespace {

// Runs an external tool, waiting at most 30 seconds. A timeout or a nonzero exit returns
// "<failed>" instead of throwing, so the callers' checks fail on the mismatch.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QStringLiteral("<failed>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Text of each PDF page, blanks folded.
QStringList pdfPages(const QString& path) {
    // With "-" as its output, pdftotext writes to standard output and ends each page with a form
    // feed. The text after the last form feed is empty and is dropped below.
    QStringList pages = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    // Folding whitespace runs into single spaces lets text that wraps in the PDF match the screen
    // text.
    for (QString& page : pages) page = page.simplified();
    return pages;
}

// The text must stand as a whole, space-delimited run, so "row 1.1" does not match inside "row
// 1.10".
bool hasWord(const QString& pageText, const QString& text) {
    const QRegularExpression word(QStringLiteral("(^| )") + QRegularExpression::escape(text.simplified()) +
                                  QStringLiteral("( |$)"));
    return word.match(pageText).hasMatch();
}

// With a fixed print time, date and time variables print the same on screen, in the PDF and
// through the printer.
LayoutOptions fixedTime() {
    LayoutOptions options;
    options.fixedPrintTime = true;
    options.printTime = rtl::encodeDateTime(2026, 12, 16, 9, 5);
    return options;
}

// Every row and item text prints on the same page in the PDF as on screen.
void expectSamePages(const Document& screen, const QStringList& pdf) {
    // The page counts must agree before each text is looked for on its page.
    ASSERT_EQ(pdf.size(), static_cast<qsizetype>(screen.pages.size()));
    int checked = 0;
    for (const Page& page : screen.pages)
        for (const DrawItem& item : page.items) {
            const auto* text = std::get_if<TextItem>(&item);
            // Only row and item texts are checked, because texts such as page headers appear on
            // many pages.
            if (!text || !(text->text.startsWith("row ") || text->text.contains(" item "))) continue;
            // Each text must be on its own PDF page and on no other. page.number counts from 1, p
            // from 0.
            for (qsizetype p = 0; p < pdf.size(); ++p)
                EXPECT_EQ(hasWord(pdf[p], text->text), p == page.number - 1)
                    << text->text.toStdString() << " on PDF page " << p + 1;
            ++checked;
        }
    // This keeps the test from passing when the filter finds almost nothing.
    EXPECT_GT(checked, 100);
}

TEST(PdfFileDevice, WritesTheScreenPagesAsTextWithEmbeddedFonts) {
    QTemporaryDir dir;
    EveryKindReport fixture(4, 25, 30);
    // The screen layout and the PDF use the same options, so both paginate the same way.
    const Document screen = layoutReport(*fixture.report, fixedTime());
    ASSERT_GE(screen.pages.size(), 4u);

    const QString path = dir.filePath("out.pdf");
    fixture.report->output().deviceType = kPdfFileDevice;
    fixture.report->output().textFileName = path.toStdString();
    ASSERT_TRUE(printToDevice(*fixture.report, nullptr, fixedTime()));

    const QStringList pdf = pdfPages(path);
    expectSamePages(screen, pdf);
    EXPECT_TRUE(pdf[0].contains(QStringLiteral("Relatório de Teste")));
    EXPECT_TRUE(pdf[0].contains(QStringLiteral("Emissão: 16/12/2026 09:05")));
    // The last page prints its number, which equals the page count.
    EXPECT_TRUE(pdf.back().contains(QStringLiteral("Página %1").arg(pdf.size())));

    // pdffonts prints two header lines, then one line per font.
    const QString fonts = run(QStringLiteral("pdffonts"), {path});
    const QStringList lines = fonts.split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2);
    bool liberation = false;
    for (const QString& line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(' ');
        liberation = liberation || line.contains(QStringLiteral("LiberationSans"));
        // name type [encoding...] emb sub uni object ID: emb is 5th from the end
        ASSERT_GE(columns.size(), 6);
        // The encoding can span several words, so the "emb" column is counted from the end. Each
        // font listed must be embedded.
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << line.toStdString();
    }
    // At least one font used must be LiberationSans.
    EXPECT_TRUE(liberation) << fonts.toStdString();
}

// The handler throws on the 80th detail row, partway through the document. The existing file must
// keep its bytes.
TEST(PdfFileDevice, AnErrorWhileWritingLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EveryKindReport fixture(4, 25, 30);
    int rows = 0;
    fixture.report->band("ppDetail")->setBeforePrint([&](Band&) {
        if (++rows == 80) throw ReportError("database gone");
    });
    EXPECT_THROW(writePdf(*fixture.report, path), ReportError);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // No partial or temporary file may remain beside the kept one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.pdf"});
}

// The placeholder is replaced with a real folder and the backslash becomes '/'.
TEST(PdfFileDevice, ExpandsTheDocumentsFolderInFileNames) {
    EXPECT_FALSE(expandFileName("($MyDocuments)\\Report.pdf").contains(QStringLiteral("$MyDocuments")));
    EXPECT_TRUE(expandFileName("($MyDocuments)\\Report.pdf").endsWith(QStringLiteral("/Report.pdf")));
}

// With the dialog off, printReport goes straight to the QPrinter. PDF output lets the printed
// pages be read back and compared with the screen.
TEST(PrinterDevice, PrintsTheSamePagesWithoutTheDialogWhenOff) {
    QTemporaryDir dir;
    EveryKindReport fixture(3, 25, 30);
    const Document screen = layoutReport(*fixture.report, fixedTime());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    fixture.report->output().showPrintDialog = false;
    ASSERT_TRUE(printReport(*fixture.report, nullptr, &printer, fixedTime()));
    expectSamePages(screen, pdfPages(dir.filePath("printed.pdf")));
}

// The zero-delay timer fires once the dialog's own event loop runs. It records the title of the
// active modal dialog and accepts or rejects it. printDocument returns whether it printed, and
// only an accepted dialog writes the file.
TEST(PrinterDevice, TheEnginesPrintDialogCanBeCancelledOrAccepted) {
    QTemporaryDir dir;
    EveryKindReport fixture(1, 5, 4);
    const Document screen = layoutReport(*fixture.report, fixedTime());
    fixture.report->output().showPrintDialog = true;
    for (const bool accept : {false, true}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = dir.filePath(accept ? "accepted.pdf" : "cancelled.pdf");
        printer.setOutputFileName(path);
        QString title;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failing ASSERT here only returns from the lambda; the checks after printDocument
            // still run.
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(printDocument(*fixture.report, screen, nullptr, &printer), accept);
        EXPECT_EQ(title, QStringLiteral("Imprimir"));
        EXPECT_EQ(QFile::exists(path), accept);
    }
}

// When a handler is given, it decides in place of the engine's dialog. It receives the printer,
// the output's print-to-file setting and the document's page count, and its return value decides
// whether printing happens.
TEST(PrinterDevice, ACallersPrintDialogReplacesTheEngines) {
    QTemporaryDir dir;
    EveryKindReport fixture(1, 5, 4);
    const Document screen = layoutReport(*fixture.report, fixedTime());
    fixture.report->output().showPrintDialog = true;
    fixture.report->output().allowPrintToFile = true;
    for (const bool accept : {false, true}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = dir.filePath(accept ? "accepted.pdf" : "cancelled.pdf");
        printer.setOutputFileName(path);
        PrintDialogRequest asked;
        const PrintDialogHandler handler = [&](PrintDialogRequest& request) {
            asked = request;
            return accept;
        };
        EXPECT_EQ(printDocument(*fixture.report, screen, nullptr, &printer, handler), accept);
        EXPECT_EQ(asked.printer, &printer);
        EXPECT_TRUE(asked.allowPrintToFile);
        EXPECT_EQ(asked.pageCount, static_cast<int>(screen.pages.size()));
        EXPECT_EQ(QFile::exists(path), accept);
    }
}

TEST(PrinterDevice, PrintingToAFileFollowsTheRuleOfEveryFileWritten) {
    QTemporaryDir dir;
    EveryKindReport fixture(1, 5, 4);
    fixture.report->output().showPrintDialog = false;
    const QString database = dir.filePath("erp.db");
    {
        QFile file(database);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("database");
    }
    // While this guard lives, the database file counts as in use, together with its "-journal"
    // companion.
    const rtl::FileInUse inUse(QFile::encodeName(database).toStdString(), "database", {"-journal"});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(database);
    // Printing onto a file in use throws. The database keeps its bytes, and no extra file appears.
    EXPECT_THROW(printReport(*fixture.report, nullptr, &printer, fixedTime()), rtl::Exception);
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "database");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"erp.db"});

    // Another file is written whole, and the printer keeps the name chosen.
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    ASSERT_TRUE(printReport(*fixture.report, nullptr, &printer, fixedTime()));
    EXPECT_EQ(printer.outputFileName(), dir.filePath("printed.pdf"));
    EXPECT_FALSE(pdfPages(dir.filePath("printed.pdf")).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"erp.db", "printed.pdf"}));
}

// Without a viewer, the screen device cannot print, and printToDevice throws.
TEST(ScreenDevice, PrintsOnlyThroughAViewer) {
    EveryKindReport fixture(1, 1, 1);
    EXPECT_THROW(printToDevice(*fixture.report), ReportError);
}

}  // namespace
}  // namespace report::test

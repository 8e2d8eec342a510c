// offal-report, the headless report command, run as a script runs it.
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>

#include "command_run.h"
#include "progress_line.h"
#include "report_form_fixture.h"
#include "report_options.h"
#include "sample_database.h"

namespace offaltest {
namespace {

TEST(ReportCommandLine, OptionsAndTheirErrors) {
    const QStringList base{"offal-report", "--db", "x.db", "--from", "2024-03-04", "--to", "2024-03-10"};
    const auto ok = parseReportOptions(base + QStringList{"--lines", "1, 2", "--order", "name", "--company", "2",
                                                          "--parent-order", "15", "--pdf", "a.pdf"});
    ASSERT_TRUE(ok.options) << ok.error.toStdString();
    EXPECT_EQ(ok.options->lines, (QStringList{"1", "2"}));
    EXPECT_TRUE(ok.options->orderByName);
    EXPECT_EQ(ok.options->company, 2);
    EXPECT_EQ(ok.options->parentOrder, 15);
    EXPECT_EQ(ok.options->locale, "");
    EXPECT_EQ(parseReportOptions(base + QStringList{"--locale", "pt_BR", "--print"}).options->locale, "pt_BR");
    struct Case {
        QStringList extra;
        const char* error;
    } cases[] = {
        {{"--pdf", "a.pdf", "--print"}, "give one of --pdf FILE and --print"},
        {{}, "give one of --pdf FILE and --print"},
        {{"--lines", "1;DROP", "--print"}, "--lines needs production-line codes separated by commas, not 1;DROP"},
        {{"--order", "size", "--print"}, "--order needs code or name, not size"},
        {{"--language", "4", "--print"}, "--language needs a whole number from 1 to 3, not 4"},
        {{"--pdf"}, "--pdf needs a value"},
        {{"--bogus", "--print"}, "unknown argument: --bogus"},
        {{"--locale", "xx", "--print"}, "--locale needs a locale name such as pt_BR, not xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(' ').toStdString());
        const auto parsed = parseReportOptions(base + c.extra);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error.toStdString(), c.error);
    }
    EXPECT_EQ(parseReportOptions({"offal-report", "--from", "2024-13-01"}).error.toStdString(),
              "--from needs a date YYYY-MM-DD, not 2024-13-01");
}

TEST(ReportCommand, ProgressOnATerminalIsOneLineRewritten) {
    QString text;
    QTextStream stream(&text);
    ProgressLine progress(stream, true);
    progress.show("offal-report: page 1");
    progress.show("offal-report: page 2");
    progress.finish();
    progress.finish();
    EXPECT_EQ(text.toStdString(), "\roffal-report: page 1\roffal-report: page 2\n");
}

TEST(ReportCommand, HelpNeedsNoDisplay) {
    const CommandRun run = offalReport({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith("usage: offal-report --db FILE"));
}

TEST(ReportCommand, WritesThePdfAndReportsItsPages) {
    testsupport::ScratchDirectory dir;
    const QString db = QString::fromStdString(dir.file("plant.db"));
    std::filesystem::copy_file(erpdbtest::sampleDatabase(), db.toStdString());
    const QString pdf = QString::fromStdString(dir.file("month.pdf"));
    const CommandRun run = offalReport({"--db", db, "--from", "2024-03-04", "--to", "2024-03-10", "--lines", "1,2,6",
                                 "--order", "name", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList out = run.out.trimmed().split('\n');
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], pdf);
    EXPECT_TRUE(out[1].startsWith("pages: "));
    // Not a terminal: one progress line per page and nothing else, no
    // message of the offscreen platform either.
    QString progress;
    for (int page = 1; page <= out[1].mid(7).toInt(); ++page) progress += QString("offal-report: page %1\n").arg(page);
    EXPECT_EQ(run.err.toStdString(), progress.toStdString());
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages: +" + out[1].mid(7) + "\n")));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Linha de Produção: 1 , 2 , 6"));
}

// The figures of a PDF page by page, as pdftotext gives them.
QStringList figuresOf(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished();
    static const QRegularExpression figure("\\d[\\d.,]*\\d");
    QStringList figures;
    for (const auto& m : figure.globalMatch(QString::fromUtf8(text.readAllStandardOutput()))) figures << m.captured();
    return figures;
}

// A Brazilian plant's report on a machine whose locale is C: --locale pt_BR
// gives its separators; without it the machine's own stay.
TEST(ReportCommand, TheLocaleOptionGivesThePlantsSeparatorsOnAMachineInC) {
    testsupport::ScratchDirectory dir;
    const QString db = QString::fromStdString(dir.file("plant.db"));
    std::filesystem::copy_file(erpdbtest::sampleDatabase(), db.toStdString());
    const QStringList period{"--db", db, "--from", "2024-03-04", "--to", "2024-03-10", "--pdf"};
    const QString machines = QString::fromStdString(dir.file("machine.pdf"));
    const QString plants = QString::fromStdString(dir.file("plant.pdf"));
    QProcessEnvironment cLocale;
    cLocale.insert("LC_ALL", "C.UTF-8");
    ASSERT_EQ(offalReport(period + QStringList{machines}, cLocale).status, 0);
    const CommandRun run = offalReport(period + QStringList{plants, "--locale", "pt_BR"}, cLocale);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    const QStringList brazilian = figuresOf(plants);
    EXPECT_TRUE(brazilian.contains("4.723,300"));   // a weight
    EXPECT_TRUE(brazilian.contains("11.551,864"));  // the total weight
    EXPECT_TRUE(brazilian.contains("1.685"));       // a count of pieces
    // Every figure is the machine's with the two separators swapped.
    QStringList swapped;
    for (QString f : figuresOf(machines)) swapped << f.replace('.', '#').replace(',', '.').replace('#', ',');
    EXPECT_EQ(brazilian, swapped);
}

TEST(ReportCommand, EachWarningOfTheFormIsAMessageAndAFailure) {
    testsupport::ScratchDirectory dir;
    const QString db = QString::fromStdString(dir.file("plant.db"));
    std::filesystem::copy_file(erpdbtest::sampleDatabase(), db.toStdString());
    const QString pdf = QString::fromStdString(dir.file("x.pdf"));
    const QStringList period{"--db", db, "--from", "2024-03-04", "--to", "2024-03-10", "--pdf", pdf};
    struct Case {
        QStringList extra;
        int status;
        const char* message;
    } cases[] = {
        {{"--lines", "1,4"}, 4, "A Linha de Produção \"4\", não existe/pertence a empresa selecionada."},
        {{"--parent-order", "987654"}, 4, "Ordem de Produção Mãe não cadastrada no Sistema!"},
        {{"--company", "3"}, 4, "company 3 is not one of the companies the user may see"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CommandRun run = offalReport(period + c.extra);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(QString("offal-report: ") + c.message)) << run.err.toStdString();
        EXPECT_FALSE(std::filesystem::exists(pdf.toStdString()));
    }
    const CommandRun none = offalReport({"--db", db, "--from", "2030-01-01", "--to", "2030-01-31", "--pdf", pdf});
    EXPECT_EQ(none.status, 4);
    EXPECT_TRUE(none.err.contains("offal-report: Não existem dados a serem impressos!"));
    const CommandRun missing = offalReport({"--db", db + ".none", "--from", "2024-03-04", "--to", "2024-03-10", "--pdf", pdf});
    EXPECT_EQ(missing.status, 3);
}

}  // namespace
}  // namespace offaltest

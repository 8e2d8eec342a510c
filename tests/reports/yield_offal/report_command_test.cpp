// offal-report, the headless report command, run as a script runs it.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>

#include "command_run.h"
#include "progress_line.h"
#include "erpdb/database_file.h"
#include "report_form_fixture.h"
#include "report_options.h"
#include "sample_database.h"
#include "testsupport/qstring_printer.h"

namespace offaltest {
namespace {

// The base arguments give a database and a week; each check adds options. "1, 2" comes back as the
// two codes "1" and "2", so the space after a comma is dropped, and "--order name" sets
// orderByName.
TEST(ReportCommandLine, OptionsAndTheirErrors) {
    const QStringList base{"offal-report", "--db", "x.db", "--from", "2024-03-04", "--to", "2024-03-10"};
    const auto ok = parseReportOptions(base + QStringList{"--lines", "1, 2", "--order", "name", "--company", "2",
                                                          "--parent-order", "15", "--pdf", "a.pdf"});
    ASSERT_TRUE(ok.options) << ok.error.toStdString();
    EXPECT_EQ(ok.options->lines, (QStringList{"1", "2"}));
    EXPECT_TRUE(ok.options->orderByName);
    EXPECT_EQ(ok.options->company, 2);
    EXPECT_EQ(ok.options->parentOrder, 15);
    // Without --locale the locale stays empty. Asking for pt_BR together with --print is accepted
    // and kept as given.
    EXPECT_EQ(ok.options->locale, "");
    EXPECT_EQ(parseReportOptions(base + QStringList{"--locale", "pt_BR", "--print"}).options->locale, "pt_BR");
    // Each case is the extra arguments and the exact error text. The parse must give no options at
    // all, not options plus an error.
    struct Case {
        QStringList extra;
        const char* error;
    } cases[] = {
        {{"--pdf", "a.pdf", "--print"}, "give one of --pdf FILE and --print"},
        {{}, "give --pdf FILE, --print or --xlsx FILE"},
        {{"--month", "2024-03", "--print"}, "give either --month or --from and --to"},
        {{"--charts", "--xlsx", "a.xlsx"}, "--charts needs --pdf FILE or --print"},
        {{"--lines", "1;DROP", "--print"}, "--lines needs production-line codes separated by commas, not 1;DROP"},
        {{"--order", "size", "--print"}, "--order needs code or name, not size"},
        {{"--language", "4", "--print"}, "--language needs a whole number from 1 to 3, not 4"},
        {{"--pdf"}, "--pdf needs a value"},
        {{"--pdf", ""}, "--pdf needs a value"},
        {{"--print", "--xlsx", ""}, "--xlsx needs a value"},
        {{"--bogus", "--print"}, "unknown argument: --bogus"},
        {{"--locale", "xx", "--print"}, "--locale needs a locale name such as pt_BR, not xx"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels a failure with the extra arguments of the case that failed.
        SCOPED_TRACE(c.extra.join(' ').toStdString());
        const auto parsed = parseReportOptions(base + c.extra);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error.toStdString(), c.error);
    }
    // Even with no --db and no output option, the bad date is the error that comes back, so a
    // month of 13 is caught while --from is read.
    EXPECT_EQ(parseReportOptions({"offal-report", "--from", "2024-13-01"}).error.toStdString(),
              "--from needs a date YYYY-MM-DD, not 2024-13-01");
}

// With the terminal flag set, each show begins with a carriage return so the next page overwrites
// the same line. finish ends that line with one newline, and the second finish adds nothing.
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

// February 2024 ends on the 29th because 2024 is a leap year, and December 2023 ends on the 31st.
// The word "last" parses to LastSlaughterMonth, not to a calendar month.
TEST(ReportCommandLine, MonthIsAWholeCalendarMonthOrTheLastSlaughterMonth) {
    const QStringList base{"offal-report", "--db", "x.db", "--xlsx", "a.xlsx", "--month"};
    const auto february = parseReportOptions(base + QStringList{"2024-02"});
    ASSERT_TRUE(february.options) << february.error.toStdString();
    ASSERT_TRUE(february.options->month);
    const Period leap = monthPeriod(std::get<CalendarMonth>(*february.options->month));
    EXPECT_EQ(leap.from, rtl::encodeDate(2024, 2, 1));
    EXPECT_EQ(leap.to, rtl::encodeDate(2024, 2, 29));
    EXPECT_EQ(monthPeriod({2023, 12}).to, rtl::encodeDate(2023, 12, 31));
    const auto last = parseReportOptions(base + QStringList{"last"});
    ASSERT_TRUE(last.options && last.options->month);
    EXPECT_TRUE(std::holds_alternative<LastSlaughterMonth>(*last.options->month));
    // The rejects cover month 13, a one-digit month, a two-digit year, another word, a full date
    // and year 0000. Each gives the same message with the bad text appended.
    for (const char* wrong : {"2024-13", "2024-3", "24-03", "latest", "2024-03-01", "0000-01"}) {
        SCOPED_TRACE(wrong);
        const auto parsed = parseReportOptions(base + QStringList{wrong});
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error.toStdString(), std::string("--month needs a month YYYY-MM or last, not ") + wrong);
    }
}

TEST(ReportCommand, HelpNeedsNoDisplay) {
    // --help exits with 0 and prints the usage text on standard output.
    const CommandRun run = offalReport({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith("usage: offal-report --db FILE"));
}

TEST(ReportCommand, WritesThePdfAndReportsItsPages) {
    testsupport::ScratchDirectory dir;
    const QString db = QString::fromStdString(dir.file("plant.db"));
    // The sample database is copied into the scratch directory, so the run works on its own file.
    std::filesystem::copy_file(erpdbtest::sampleDatabase(), db.toStdString());
    const QString pdf = QString::fromStdString(dir.file("month.pdf"));
    const CommandRun run = offalReport({"--db", db, "--from", "2024-03-04", "--to", "2024-03-10", "--lines", "1,2,6",
                                 "--order", "name", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // On success standard output holds exactly two lines: the PDF path, then "pages: N".
    const QStringList out = run.out.trimmed().split('\n');
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], pdf);
    EXPECT_TRUE(out[1].startsWith("pages: "));
    // Not a terminal: one progress line per page and nothing else, no
    // message of the offscreen platform either.
    QString progress;
    // mid(7) skips the seven characters of "pages: " to get N. With 3 pages, for example, the
    // expected standard error is three lines "offal-report: page 1" to "page 3".
    for (int page = 1; page <= out[1].mid(7).toInt(); ++page) progress += QString("offal-report: page %1\n").arg(page);
    EXPECT_EQ(run.err.toStdString(), progress.toStdString());
    QProcess info;
    // pdfinfo must count the same pages the command reported, and the layout text must show the
    // line filter as "1 , 2 , 6".
    info.start("pdfinfo", {pdf});
    info.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages: +" + out[1].mid(7) + "\n")));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Linha de Produção: 1 , 2 , 6"));
}

// The figures of a PDF page by page, as pdftotext gives them, but for the
// print time: two runs a minute apart print different ones.
QStringList figuresOf(const QString& pdf) {
    // The figure pattern needs a digit at each end with digits, dots or commas between. So
    // "5.938,700" is one figure, but a lone one-digit number is never collected.
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished();
    static const QRegularExpression printTime("Emissão: \\S+ \\S+");
    static const QRegularExpression figure("\\d[\\d.,]*\\d");
    // The print time is cut out before figures are collected, so two runs of the same data give
    // equal lists.
    const QString pages = QString::fromUtf8(text.readAllStandardOutput()).remove(printTime);
    QStringList figures;
    for (const auto& m : figure.globalMatch(pages)) figures << m.captured();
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
    // The environment holds only LC_ALL=C.UTF-8. Both runs get it, and only the second adds
    // --locale pt_BR.
    QProcessEnvironment cLocale;
    cLocale.insert("LC_ALL", "C.UTF-8");
    ASSERT_EQ(offalReport(period + QStringList{machines}, cLocale).status, 0);
    const CommandRun run = offalReport(period + QStringList{plants, "--locale", "pt_BR"}, cLocale);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    const QStringList brazilian = figuresOf(plants);
    // Spot checks on the pt_BR file: dot for thousands, comma for decimals.
    EXPECT_TRUE(brazilian.contains("5.938,700"));    // a weight
    EXPECT_TRUE(brazilian.contains("199.705,600"));  // the total weight
    EXPECT_TRUE(brazilian.contains("1.536"));        // a count of pieces
    // Every figure is the machine's with the two separators swapped.
    QStringList swapped;
    // '#' holds the dots while commas become dots. "5,938.700" goes to "5,938#700", then
    // "5.938#700", then "5.938,700".
    for (QString f : figuresOf(machines)) swapped << f.replace('.', '#').replace(',', '.').replace('#', ',');
    // Comparing whole lists means the same figures in the same order, so the option changes only
    // the separators and no value.
    EXPECT_EQ(brazilian, swapped);
}

QString pdfText(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The month of the last slaughter day as the main job's script finds it: its
// own query, run with the erpdb tool as the script runs it.
QString mainJobMonth(const QString& db) {
    // The SQL is taken from run-main.sh in the source tree: the quoted argument after erpdb" query
    // --db "$db". It is run with the erpdb tool, waiting up to 60 seconds.
    QFile script(QStringLiteral(OFFAL_SOURCE_DIR "/scripts/run-main.sh"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch query =
        QRegularExpression(R"re(erpdb" query --db "\$db" "([^"]+)")re").match(QString::fromUtf8(script.readAll()));
    EXPECT_TRUE(query.hasMatch()) << "run-main.sh no longer finds the month with erpdb query";
    QProcess erpdb;
    erpdb.start(ERPDB_PROGRAM, {"query", "--db", db, query.captured(1)});
    erpdb.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(erpdb.readAllStandardOutput()).split('\n');
    // The first output line is skipped. The first seven characters of the second line give the
    // month, e.g. "2024-03-01" gives "2024-03". It is empty when there is no second line.
    return lines.size() > 1 ? lines[1].left(7) : QString();
}

// Slaughter days on both sides of a month's end: "last" must take the later month.
TEST(ReportCommand, MonthLastTakesTheMonthTheMainJobPrints) {
    testsupport::ScratchDirectory dir;
    const std::string path = dir.file("plant.db");
    {
        // Four days from 27 February 2024 are 27, 28 and 29 February and 1 March, so the last
        // slaughter day falls in March. The block closes the connection before the command opens
        // the file.
        erpdb::SeedOptions options = erpdbtest::sampleOptions();
        options.start = rtl::encodeDate(2024, 2, 27);
        options.days = 4;
        options.headsPerDay = 40;
        auto connection = erpdb::openDatabase(path, true);
        erpdb::createSchema(*connection);
        erpdb::seed(*connection, options);
    }
    const QString db = QString::fromStdString(path);
    // The script's query and --month last must agree on March.
    EXPECT_EQ(mainJobMonth(db), "2024-03");
    const QString pdf = QString::fromStdString(dir.file("last.pdf"));
    const CommandRun run = offalReport({"--db", db, "--month", "last", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // " +a +" accepts any run of spaces between the two dates. The explicit February run then
    // writes over the same PDF and must end on 29/02.
    EXPECT_TRUE(pdfText(pdf).contains(QRegularExpression("Período Movimento: 01/03/2024 +a +31/03/2024")));

    const CommandRun february = offalReport({"--db", db, "--month", "2024-02", "--pdf", pdf});
    ASSERT_EQ(february.status, 0) << february.err.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QRegularExpression("Período Movimento: 01/02/2024 +a +29/02/2024")));
}

TEST(ReportCommand, MonthLastOnADatabaseWithoutSlaughterIsRefused) {
    testsupport::ScratchDirectory dir;
    // Schema only, no seed, so there is no slaughter lot at all.
    const std::string path = dir.file("empty.db");
    {
        auto connection = erpdb::openDatabase(path, true);
        erpdb::createSchema(*connection);
    }
    const QString pdf = QString::fromStdString(dir.file("x.pdf"));
    const CommandRun run = offalReport({"--db", QString::fromStdString(path), "--month", "last", "--pdf", pdf});
    // Status 4 with the message, and no PDF file may be created.
    EXPECT_EQ(run.status, 4);
    EXPECT_TRUE(run.err.contains("offal-report: --month last: the database holds no slaughter lot")) << run.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(pdf.toStdString()));
}

// Each warning the form would show in a dialog becomes a standard-error line prefixed
// "offal-report: " with status 4, and no PDF is left behind.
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
    // A period in 2030 has no data in the sample, which is also status 4.
    const CommandRun none = offalReport({"--db", db, "--from", "2030-01-01", "--to", "2030-01-31", "--pdf", pdf});
    EXPECT_EQ(none.status, 4);
    EXPECT_TRUE(none.err.contains("offal-report: Não existem dados a serem impressos!"));
    // A database path that does not exist gives status 3, set apart from the warnings' 4.
    const CommandRun missing = offalReport({"--db", db + ".none", "--from", "2024-03-04", "--to", "2024-03-10", "--pdf", pdf});
    EXPECT_EQ(missing.status, 3);
}

}  // namespace
}  // namespace offaltest

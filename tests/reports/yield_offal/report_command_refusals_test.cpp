// offal-report refusing what it cannot do safely: an output that is the
// database or not a plain file, a date it cannot hold, a database name that
// is not a file, a driver library named by path; and the messages that say
// what is wrong instead of what failed later.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPrinterInfo>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "command_run.h"
#include "db/sqlite_driver.h"
#include "report_options.h"
#include "sample_database.h"
#include "testsupport/odbc_sandbox.h"
#include "testsupport/scratch_directory.h"

namespace offaltest {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as binary. A file that cannot be opened gives an empty string.
std::string bytesOf(const QString& file) {
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same file as before, still an SQLite database (its session rows change
// it on every run, so its bytes cannot be compared).
bool stillTheDatabase(const QString& file, ino_t inode) {
    // True only while the path still has the same inode and starts with the SQLite header. The
    // explicit length 16 keeps the header's closing NUL in the string, and rfind at position 0
    // works as a prefix test.
    struct stat status {};
    return ::stat(file.toStdString().c_str(), &status) == 0 && status.st_ino == inode &&
           bytesOf(file).rfind(std::string("SQLite format 3\0", 16), 0) == 0;
}

// A copy of the sample database in a folder of the test's own.
class ReportCommandRefusals : public ::testing::Test {
protected:
    // Every test starts from its own copy of the sample database, named plant.db.
    void SetUp() override { fs::copy_file(erpdbtest::sampleDatabase(), db_.toStdString()); }

    QString file(const char* name) const { return QString::fromStdString(dir_.file(name)); }
    QString folder() const { return QString::fromStdString(dir_.path()); }
    // The period runs from Monday 4 March to Sunday 10 March 2024.
    static QStringList week() { return {"--from", "2024-03-04", "--to", "2024-03-10"}; }

    testsupport::ScratchDirectory dir_;
    // This is declared after dir_, so the scratch directory exists before file() is called.
    const QString db_ = file("plant.db");
};

// The targets name the database itself, by name, through a symlink and through a hard link, as
// well as its journal, a FIFO and a folder. Every run must exit with status 2 and the matching
// reason. The database must keep its inode and header, the FIFO and folder must stay as they were,
// and no journal may appear.
TEST_F(ReportCommandRefusals, NeverWritesTheReportOverTheDatabaseOrWhatIsNotAPlainFile) {
    fs::create_symlink(db_.toStdString(), dir_.file("link.db"));
    fs::create_hard_link(db_.toStdString(), dir_.file("hard.db"));
    fs::create_directory(dir_.file("folder"));
    // Without the FIFO the pipe case would check nothing, so the test stops here if mkfifo fails.
    ASSERT_EQ(::mkfifo(dir_.file("pipe").c_str(), 0600), 0);
    struct stat database {};
    ASSERT_EQ(::stat(db_.toStdString().c_str(), &database), 0);
    const struct {
        QString target;  // relative to the folder the command runs in
        QString why;
    } cases[] = {
        {"plant.db", "it is the open database " + db_},
        {"./link.db", "it is the open database " + db_},
        {file("hard.db"), "it is the open database " + db_},
        {"plant.db-journal", "it is the -journal file of the open database " + db_},
        {"pipe", "it is a FIFO (named pipe), not a regular file"},
        {"folder", "it is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // The run happens in the scratch folder, so relative targets such as "./link.db" resolve
        // there.
        const CommandRun run = offalReport(QStringList{"--db", "plant.db"} + week() + QStringList{"--pdf", c.target},
                                           {}, folder());
        EXPECT_EQ(run.status, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("offal-report: Cannot write " + c.target + ": " + c.why)) << run.err.toStdString();
        EXPECT_TRUE(stillTheDatabase(db_, database.st_ino));
        EXPECT_TRUE(fs::is_fifo(dir_.file("pipe")));
        EXPECT_TRUE(fs::is_directory(dir_.file("folder")));
        EXPECT_FALSE(fs::exists(dir_.file("plant.db-journal")));
    }
}

// A sign, year 0, a five-digit year, 30 February, full-width digits, a one-digit month and a
// leading space are each refused with the same message. 9999-12-31 is still accepted.
TEST_F(ReportCommandRefusals, ADateOutsideTheYearsTheProductHoldsIsAUsageError) {
    const QStringList base{"offal-report", "--db", "x.db", "--from", "2024-03-04", "--print", "--to"};
    for (const QString date : {"-2024-01-01", "+2024-01-01", "0000-01-01", "10000-01-01", "2024-02-30",
                               "２０２４-01-01", "2024-1-01", " 2024-01-01"}) {
        SCOPED_TRACE(date.toStdString());
        const ParsedReportOptions parsed = parseReportOptions(base + QStringList{date});
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.error, "--to needs a date YYYY-MM-DD, not " + date);
    }
    EXPECT_TRUE(parseReportOptions(base + QStringList{"9999-12-31"}).options);

    // Through the command itself the same error exits with status 2, and the usage text follows
    // the message.
    const CommandRun run = offalReport({"--db", db_, "--from", "-2024-01-01", "--to", "2024-01-31", "--print"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith("offal-report: --from needs a date YYYY-MM-DD, not -2024-01-01\nusage:"))
        << run.err.toStdString();
}

// The URI-shaped name is opened as a plain file name, which fails with status 3. No PDF is
// written, and no file named after the URI is created.
TEST_F(ReportCommandRefusals, ADatabaseNameIsAFileNeverAUri) {
    const QString uri = "file:plant.db?vfs=unix-none";
    const CommandRun run = offalReport(QStringList{"--db", uri} + week() + QStringList{"--pdf", "out.pdf"}, {}, folder());
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.contains("cannot open database " + uri)) << run.err.toStdString();
    EXPECT_FALSE(fs::exists(dir_.file("out.pdf")));
    EXPECT_FALSE(fs::exists(dir_.file(uri.toStdString())));  // never created
}

// A DRIVER= naming a library by path is refused with status 3, and the message points to
// odbcinst.ini. The password given in the environment must not appear in the error output.
TEST_F(ReportCommandRefusals, AnOdbcDriverIsNeverLoadedByPath) {
    const std::string library = testsupport::odbcDriverLibrary("libsqlite3odbc.so");
    // If the driver library is missing, the test stops here rather than passing without checking
    // anything.
    ASSERT_FALSE(library.empty()) << "libsqlite3odbc.so not found: install libsqliteodbc";
    QProcessEnvironment password;
    password.insert("OFFAL_DB_PASSWORD", "segredo");
    const QString database = "odbc:DRIVER=" + QString::fromStdString(library) + ";Database=" + db_;
    const CommandRun run =
        offalReport(QStringList{"--db", database} + week() + QStringList{"--pdf", file("out.pdf")}, password);
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.contains("odbcinst.ini")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("segredo"));
    EXPECT_FALSE(fs::exists(dir_.file("out.pdf")));
}

// An empty file, an SQLite file with no ERP tables and a plain text file each exit with status 3.
// A user with no permitted company exits with status 4. No case may create the PDF.
TEST_F(ReportCommandRefusals, MessagesSayWhatIsWrong) {
    std::ofstream(dir_.file("empty.db")).close();
    std::ofstream(dir_.file("notes.db")) << "not a database at all, but long enough to be read as one";
    {
        // The block closes this connection before the report runs open other.db.
        db::SqliteOptions other;
        other.path = dir_.file("other.db");
        other.create = true;
        other.noServerLibrary = true;
        db::openSqlite(other)->execute("create table agenda (dia date)", {});
    }
    const struct {
        QStringList arguments;
        int status;
        QString message;
    } cases[] = {
        {{"--db", file("empty.db"), "--pdf", file("x.pdf")}, 3,
         file("empty.db") + " is not an ERP database (it holds none of the ERP's tables). Create one with "
                            "\"erpdb create --db FILE\""},
        {{"--db", file("other.db"), "--pdf", file("x.pdf")}, 3, file("other.db") + " is not an ERP database"},
        {{"--db", file("notes.db"), "--pdf", file("x.pdf")}, 3, file("notes.db") + " is not an ERP database"},
        {{"--db", db_, "--user", "NINGUEM", "--pdf", file("x.pdf")}, 4,
         "Não existem empresas permitidas para o usuário!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const CommandRun run = offalReport(c.arguments + week());
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains("offal-report: " + c.message)) << run.err.toStdString();
        EXPECT_FALSE(fs::exists(dir_.file("x.pdf")));
    }
    // The refused run must not have written anything into empty.db.
    EXPECT_EQ(bytesOf(file("empty.db")), "");

    // With a printer installed, --print could succeed, so the no-printer check (status 5) runs
    // only on a machine that has none.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    const CommandRun print = offalReport(QStringList{"--db", db_, "--print"} + week());
    EXPECT_EQ(print.status, 5);
    EXPECT_TRUE(print.err.contains("offal-report: No printer is available")) << print.err.toStdString();
}

}  // namespace
}  // namespace offaltest

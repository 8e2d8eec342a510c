// The host application run as a separate process, as a user runs it, on an
// ERP database made with the erpdb tool.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// exitCode holds -1 whenever the process did not exit normally, for example after a crash.
struct ProcessRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

ProcessRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The wait is up to 60 seconds, and a timeout is reported naming the program. Whatever the
    // streams hold is still returned.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    // Both streams are read whole after the process ends and are decoded as UTF-8.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

ProcessRun runHost(const QStringList& arguments) { return runProgram(HOST_PROGRAM, arguments); }

// A terminal with no display and no Qt platform chosen, as a newcomer's may be.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each of the three names is removed, so the host finds no display and is given no platform.
    // Removing a name that is absent changes nothing.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    return environment;
}

class HostApplication : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Every test gets a new database, made by the erpdb create command in its own temporary
        // folder. A failure stops the test and prints the tool's errors.
        const ProcessRun create = runProgram(ERPDB_TOOL, {"create", "--db", database_});
        ASSERT_EQ(create.exitCode, 0) << create.errors.toStdString();
    }
    int sessionRows() {
        const ProcessRun q = runProgram(ERPDB_TOOL, {"query", "--db", database_, "select count(*) from vorla.vorla_session"});
        EXPECT_EQ(q.exitCode, 0) << q.errors.toStdString();
        // The output is split into non-empty lines and the count is read from the second one,
        // after the heading. With fewer than two lines, value(1) is empty and toInt gives 0.
        return q.output.split('\n', Qt::SkipEmptyParts).value(1).trimmed().toInt();
    }
    // Positions of the lines in the output, in the order given; -1 when missing.
    static std::vector<qsizetype> positions(const QString& output, const QStringList& lines) {
        std::vector<qsizetype> found;
        // indexOf gives the first occurrence of each line, or -1 when it is absent.
        for (const QString& line : lines) found.push_back(output.indexOf(line));
        return found;
    }
    static bool inOrder(const std::vector<qsizetype>& p) {
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i] < 0 || (i > 0 && p[i] <= p[i - 1])) return false;
        return true;
    }

    QTemporaryDir dir_;
    // This initialiser uses dir_, so it relies on dir_ being declared first, because members are
    // initialised in declaration order.
    QString database_ = dir_.filePath("erp.db");
};

TEST_F(HostApplication, BatchRunOpensTheReportModalAndClosesIt) {
    const ProcessRun run = runHost({"--batch", "--module", MODULE_LIBRARY_PATH, "--db", database_, "--language", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString() << run.output.toStdString();
    EXPECT_TRUE(inOrder(positions(run.output, {"host: loaded", "host: opened database " + database_,
                                               "host: DBSync called", "host: closing modal window F_RRendimentoMiudos",
                                               "host: Ex_F_RRendimentoMiudos called (modal)", "host: LibExit called"})))
        << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("host: window open")) << run.output.toStdString();  // freed after the modal call
    EXPECT_EQ(sessionRows(), 0);  // the module consumed the host's parameters
    EXPECT_EQ(run.errors.toStdString(), "");  // not even the offscreen platform's notices
}

TEST_F(HostApplication, BatchRunTakesAPictureOfTheReportWindow) {
    const QString picture = dir_.filePath("form.png");
    const ProcessRun run = runHost({"--batch", "--module", MODULE_LIBRARY_PATH, "--db", database_, "--grab", picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains("host: picture of F_RRendimentoMiudos in " + picture)) << run.output.toStdString();
    const QImage image(picture);
    EXPECT_GT(image.width(), 300);
    EXPECT_GT(image.height(), 200);
    const ProcessRun refused = runHost({"--batch", "--module", MODULE_LIBRARY_PATH, "--db", database_, "--grab",
                                        dir_.filePath("no/such/dir/form.png")});
    // Exit code 6 sets an unwritable picture apart from the argument (2), module (3) and database
    // (4) failures checked below.
    EXPECT_EQ(refused.exitCode, 6);
    EXPECT_TRUE(refused.errors.contains("cannot write")) << refused.errors.toStdString();
}

TEST_F(HostApplication, BatchRunModelessLeavesTheWindowOpenUntilLibExit) {
    const ProcessRun run = runHost({"--batch", "--modeless", "--module", MODULE_LIBRARY_PATH, "--db", database_});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(inOrder(positions(run.output, {"host: DBSync called", "host: Ex_F_RRendimentoMiudos called (modeless)",
                                               "host: window open F_RRendimentoMiudos", "host: LibExit called"})))
        << run.output.toStdString();
    // A modeless run never goes through the modal close step, so the window stays open until
    // LibExit.
    EXPECT_FALSE(run.output.contains("closing modal window")) << run.output.toStdString();
}

TEST_F(HostApplication, ClearErrorsAndNonZeroExitCodes) {
    // The cases show the code families: 2 for argument errors, 3 for a module that is missing or
    // lacks DBSync, and 4 for a database that cannot be opened.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--batch", "--module", "/nonexistent/libmodule.so"}, 3, "module library not found"},
        {{"--batch", "--module", NOT_A_MODULE_PATH}, 3, "has no entry point DBSync"},
        {{"--batch"}, 2, "--module PATH is required"},
        {{"--batch", "--module"}, 2, "--module needs a path"},
        {{"--batch", "--frobnicate", "--module", MODULE_LIBRARY_PATH}, 2, "unknown argument: --frobnicate"},
        {{"--batch", "--module", MODULE_LIBRARY_PATH, "--language", "x"}, 2, "--language needs a number, not x"},
        {{"--batch", "--module", MODULE_LIBRARY_PATH, "--db"}, 2, "--db needs a file"},
        {{"--batch", "--module", MODULE_LIBRARY_PATH, "--db", "/nonexistent/erp.db"}, 4,
         "cannot open database /nonexistent/erp.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProcessRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The message is matched as a substring of standard error, so the host may print more text
        // around it.
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }
}

TEST_F(HostApplication, WithoutADisplayHelpPrintsAndARunFallsBackToBatch) {
    const QString usage = "usage: offal-host";
    const struct {
        QStringList arguments;
        int exitCode;
        const char* output;  // in standard output
        const char* errors;  // in standard error
    } cases[] = {
        {{"--help"}, 0, "usage: offal-host", ""},
        {{}, 2, "", "--module PATH is required"},
        {{"--gui", "--module", MODULE_LIBRARY_PATH, "--db", database_}, 2, "", "--gui needs a display"},
        {{"--module", MODULE_LIBRARY_PATH, "--db", database_}, 0, "host: LibExit called",
         "no display, running in batch mode"},
        {{"--batch", "--module", MODULE_LIBRARY_PATH, "--db", database_}, 0, "host: LibExit called", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProcessRun run = runProgram(HOST_PROGRAM, c.arguments, withoutDisplay());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors.toStdString();
        // An empty expected text is contained in any output, so "" leaves that stream unchecked.
        EXPECT_TRUE(run.output.contains(c.output)) << run.output.toStdString();
        EXPECT_TRUE(run.errors.contains(c.errors)) << run.errors.toStdString();
        // No case, --help included, may try to connect to a display.
        EXPECT_FALSE(run.errors.contains("could not connect to display")) << run.errors.toStdString();
    }
}

TEST(HostOnOdbc, OpensAnOdbcSessionAndNeverTakesAPasswordFromTheCommandLine) {
    const QTemporaryDir odbcDir;  // an empty ODBC configuration of the test's own
    // The unixODBC variables point at an empty folder of the test's own, so the DSN "nowhere"
    // cannot be resolved from the machine's configuration.
    qputenv("ODBCSYSINI", odbcDir.path().toLocal8Bit());
    qputenv("ODBCINI", odbcDir.filePath("odbc.ini").toLocal8Bit());
    // A connection text with no password fails at the DSN lookup. One with a password, whether PWD
    // in braces or password=, is refused with a message naming OFFAL_DB_PASSWORD. In every case
    // the exit code is 4, and the password never appears in the errors.
    const struct {
        const char* db;
        const char* error;
    } cases[] = {
        {"odbc:DSN=nowhere;UID=VORLA", "Data source name not found"},
        {"odbc:DSN=nowhere;UID=VORLA;PWD={s3cret}", "OFFAL_DB_PASSWORD"},
        {"odbc:DSN=nowhere;UID=VORLA;password=s3cret", "OFFAL_DB_PASSWORD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.db);
        const ProcessRun run = runHost({"--batch", "--module", MODULE_LIBRARY_PATH, "--db", c.db});
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_TRUE(run.errors.contains(c.error)) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains("s3cret")) << run.errors.toStdString();
    }
    // Both variables are cleared after the loop so that later tests in the same process do not see
    // them.
    qunsetenv("ODBCSYSINI");
    qunsetenv("ODBCINI");
}

TEST_F(HostApplication, DatabasePathIsOneFileNameNeverOptions) {
    // Options written into the path are part of a name no file has: nothing
    // is created and no library is loaded.
    const QString created = dir_.filePath("new.db");
    // One path adds ";create" to a file that does not exist, and the other adds a server_library
    // option naming a library that is not a module. Each must fail with exit 4 and ORA-12154.
    for (const QString& path : {created + ";create", database_ + ";server_library=" + NOT_A_MODULE_PATH}) {
        SCOPED_TRACE(path.toStdString());
        const ProcessRun run = runHost({"--batch", "--module", MODULE_LIBRARY_PATH, "--db", path});
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_TRUE(run.errors.contains("cannot open database " + path + ": ORA-12154")) << run.errors.toStdString();
        // This is checked in every pass, so the second path also shows that nothing created
        // new.db.
        EXPECT_FALSE(QFile::exists(created));
    }
    // A file whose name holds ';' opens.
    const QString odd = dir_.filePath("plant;2.db");
    // Copying the test's database to a name holding ';' shows that the semicolon is taken as part
    // of the file name.
    ASSERT_TRUE(QFile::copy(database_, odd));
    const ProcessRun run = runHost({"--batch", "--module", MODULE_LIBRARY_PATH, "--db", odd});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

}  // namespace

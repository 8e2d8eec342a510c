// The host application run as a separate process, as a user runs it, on an
// ERP database made with the erpdb tool.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ProcessRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

ProcessRun runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

ProcessRun runHost(const QStringList& arguments) { return runProgram(HOST_PROGRAM, arguments); }

class HostApplication : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const ProcessRun create = runProgram(ERPDB_TOOL, {"create", "--db", database_});
        ASSERT_EQ(create.exitCode, 0) << create.errors.toStdString();
    }
    int sessionRows() {
        const ProcessRun q = runProgram(ERPDB_TOOL, {"query", "--db", database_, "select count(*) from vorla.vorla_session"});
        EXPECT_EQ(q.exitCode, 0) << q.errors.toStdString();
        return q.output.split('\n', Qt::SkipEmptyParts).value(1).trimmed().toInt();
    }
    // Positions of the lines in the output, in the order given; -1 when missing.
    static std::vector<qsizetype> positions(const QString& output, const QStringList& lines) {
        std::vector<qsizetype> found;
        for (const QString& line : lines) found.push_back(output.indexOf(line));
        return found;
    }
    static bool inOrder(const std::vector<qsizetype>& p) {
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i] < 0 || (i > 0 && p[i] <= p[i - 1])) return false;
        return true;
    }

    QTemporaryDir dir_;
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
}

TEST_F(HostApplication, BatchRunModelessLeavesTheWindowOpenUntilLibExit) {
    const ProcessRun run = runHost({"--batch", "--modeless", "--module", MODULE_LIBRARY_PATH, "--db", database_});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(inOrder(positions(run.output, {"host: DBSync called", "host: Ex_F_RRendimentoMiudos called (modeless)",
                                               "host: window open F_RRendimentoMiudos", "host: LibExit called"})))
        << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("closing modal window")) << run.output.toStdString();
}

TEST_F(HostApplication, ClearErrorsAndNonZeroExitCodes) {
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
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }
}

TEST(HostOnOdbc, OpensAnOdbcSessionAndNeverTakesAPasswordFromTheCommandLine) {
    const QTemporaryDir odbcDir;  // an empty ODBC configuration of the test's own
    qputenv("ODBCSYSINI", odbcDir.path().toLocal8Bit());
    qputenv("ODBCINI", odbcDir.filePath("odbc.ini").toLocal8Bit());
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
    qunsetenv("ODBCSYSINI");
    qunsetenv("ODBCINI");
}

}  // namespace

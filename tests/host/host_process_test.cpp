// The host application run as a separate process, as a user runs it.
#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct HostRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

HostRun runHost(const QStringList& arguments) {
    QProcess host;
    host.start(HOST_PROGRAM, arguments);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
            QString::fromUtf8(host.readAllStandardOutput()),
            QString::fromUtf8(host.readAllStandardError())};
}

TEST(HostApplication, BatchRunCallsTheEntryPointsInOrder) {
    const HostRun run = runHost({"--batch", "--module", MODULE_LIBRARY_PATH});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const qsizetype loaded = run.output.indexOf("host: loaded");
    const qsizetype sync = run.output.indexOf("host: DBSync called");
    const qsizetype open = run.output.indexOf("host: Ex_F_RRendimentoMiudos called (modal)");
    const qsizetype exit = run.output.indexOf("host: LibExit called");
    EXPECT_TRUE(loaded >= 0 && loaded < sync && sync < open && open < exit) << run.output.toStdString();
}

TEST(HostApplication, ClearErrorsAndNonZeroExitCodes) {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const HostRun run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errors.contains(c.message)) << run.errors.toStdString();
    }
}

}  // namespace

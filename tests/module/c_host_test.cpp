// The module under a host that is not a Qt application: the C program
// c_host loads it by path and calls its entry points; the module brings up
// its own Qt application for its windows and takes it down at LibExit.
// Nobody sits at such a host: every call must return, and errors must be
// written out, never shown in a window nobody can close. The host runs under
// timeout(1), so a call that waits fails the test in seconds.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <string>

#include "erpdb/database_file.h"
#include "testsupport/scratch_directory.h"

namespace {

constexpr int kTimedOut = 124;  // timeout(1)'s status for a host it had to stop

struct HostRun {
    int exitCode = -1;
    QString output, errors;
};

class PlainCHost : public ::testing::Test {
protected:
    void SetUp() override { erpdb::createSchema(*erpdb::openDatabase(path, true)); }

    HostRun run(const QStringList& hostArguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) const {
        QProcess host;
        host.setProcessEnvironment(environment);
        host.start("timeout", QStringList{"--kill-after=5", "60", C_HOST_PROGRAM} + hostArguments);
        EXPECT_TRUE(host.waitForFinished(90000));
        HostRun result{host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
                       QString::fromUtf8(host.readAllStandardOutput()),
                       QString::fromUtf8(host.readAllStandardError())};
        EXPECT_NE(result.exitCode, kTimedOut) << "the host hung; it said:\n" << result.output.toStdString();
        return result;
    }

    int sessionRows() const {
        auto rows = erpdb::openDatabase(path)->execute("select count(*) from vorla.vorla_session", {});
        EXPECT_TRUE(rows->next());
        return rows->value(0).toInt32();
    }

    const testsupport::ScratchDirectory dir{};
    const std::string path = dir.file("erp.db");
    const QStringList moduleAndDatabase{MODULE_LIBRARY_PATH, QString::fromStdString(path)};
};

const QString kOnce =
    "c_host: DBSync called\nc_host: Ex_F_RRendimentoMiudos called (modeless)\nc_host: LibExit called\n";

TEST_F(PlainCHost, CallsTheEntryPointsInOrderTwice) {
    const HostRun host = run(moduleAndDatabase);
    EXPECT_EQ(host.exitCode, 0) << host.errors.toStdString();
    EXPECT_EQ(host.output, kOnce + kOnce);
    EXPECT_EQ(sessionRows(), 0);  // both DBSync calls consumed the host's rows
}

// Qt aborts a process that has no display and no platform chosen; the
// module's own application runs offscreen instead.
TEST_F(PlainCHost, RunsWithoutAnyDisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    const HostRun host = run(moduleAndDatabase, environment);
    EXPECT_EQ(host.exitCode, 0) << host.errors.toStdString();
    EXPECT_EQ(host.output, kOnce + kOnce);
}

TEST_F(PlainCHost, EveryWrongCallReturnsAndSaysWhatWentWrong) {
    const HostRun host = run(QStringList{"--misuse"} + moduleAndDatabase);
    EXPECT_EQ(host.exitCode, 0) << host.errors.toStdString();
    const QString steps = host.output;
    EXPECT_EQ(steps,
              "c_host: LibExit before anything returned\n"
              "c_host: Ex_F_RRendimentoMiudos before DBSync returned\n"
              "c_host: DBSync with a null connection returned\n"
              "c_host: DBSync with a bad connection returned\n"
              "c_host: DBSync with a null language returned\n"
              "c_host: DBSync with an empty language returned\n"
              "c_host: Ex_F_RRendimentoMiudos modal returned\n"
              "c_host: Ex_F_RRendimentoMiudos modeless returned\n"
              "c_host: LibExit returned\n"
              "c_host: LibExit again returned\n");

    const QStringList errors = host.errors.split('\n', Qt::SkipEmptyParts).filter("offal_yield_report: ");
    const QStringList expected = {
        "no database file named",  // the report before DBSync: the module's own connection has no settings
        "the host passed no connection handle (null)",
        "Invalid database handle",
        "F_RRendimentoMiudos: a modal window cannot be shown without a display",
    };
    ASSERT_EQ(errors.size(), expected.size()) << host.errors.toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(errors[i].contains(expected[i], Qt::CaseInsensitive))
            << "error " << i << ": " << errors[i].toStdString();
    EXPECT_EQ(sessionRows(), 0);  // the good DBSync calls consumed the rows
}

}  // namespace

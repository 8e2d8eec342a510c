// The module under a host that is not a Qt application: the C program
// c_host loads it by path and calls its entry points; the module brings up
// its own Qt application for its windows and takes it down at LibExit.
#include <gtest/gtest.h>

#include <QProcess>
#include <string>

#include "erpdb/database_file.h"
#include "testsupport/scratch_directory.h"

namespace {

TEST(PlainCHost, CallsTheEntryPointsInOrderTwice) {
    const testsupport::ScratchDirectory dir;
    const std::string path = dir.file("erp.db");
    erpdb::createSchema(*erpdb::openDatabase(path, true));

    QProcess host;
    host.start(C_HOST_PROGRAM, {MODULE_LIBRARY_PATH, QString::fromStdString(path)});
    ASSERT_TRUE(host.waitForFinished(60000));
    const QString output = QString::fromUtf8(host.readAllStandardOutput());
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    ASSERT_EQ(host.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << errors.toStdString();
    const QString once =
        "c_host: DBSync called\nc_host: Ex_F_RRendimentoMiudos called (modeless)\nc_host: LibExit called\n";
    EXPECT_EQ(output, once + once);

    auto rows = erpdb::openDatabase(path)->execute("select count(*) from vorla.vorla_session", {});
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0).toInt32(), 0);  // both DBSync calls consumed the host's rows
}

}  // namespace

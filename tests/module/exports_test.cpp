// The module library's boundary: exactly three names, callable through the
// platform's dynamic loader as a host calls them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <QStringList>
#include <dlfcn.h>

#include <string>

#include "db/dbaccess.h"
#include "erpdb/database_file.h"
#include "module/entry_points.h"
#include "testsupport/scratch_directory.h"

namespace {

QStringList definedDynamicSymbols(const QString& library) {
    QProcess nm;
    nm.start(NM_PROGRAM, {"-D", "--defined-only", "--format=posix", library});
    EXPECT_TRUE(nm.waitForFinished(30000));
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList names;
    // Only global names are exported; the toolchain may leave local entries
    // (lower-case type letters) in the dynamic table.
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        if (line.section(' ', 1, 1).front().isUpper()) names << line.section(' ', 0, 0);
    names.sort();
    return names;
}

TEST(ModuleExports, ExactlyTheThreeEntryPoints) {
    EXPECT_EQ(definedDynamicSymbols(MODULE_LIBRARY_PATH),
              (QStringList{"DBSync", "Ex_F_RRendimentoMiudos", "LibExit"}));
}

// Opens the report as a host that passes the modal flag in a whole register
// does: only its low byte counts. The function types differ on purpose, so
// clang's check of the called type is off for this call.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
void openWithWideFlag(ExRRendimentoMiudosProc open, unsigned flag) {
    using WideFlagProc = void(OFFAL_CALL*)(void*, unsigned);
    reinterpret_cast<WideFlagProc>(reinterpret_cast<void*>(open))(nullptr, flag);
}

// The report windows the module has open (it shares the process's QApplication).
int openReportWindows() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "F_RRendimentoMiudos" && w->isVisible()) ++count;
    return count;
}

TEST(ModuleExports, ResolvedByNameAndCalledInOrder) {
    const testsupport::ScratchDirectory dir;
    const std::string path = dir.file("erp.db");
    erpdb::createSchema(*erpdb::openDatabase(path, true));
    void* connection = nullptr;
    ASSERT_EQ(dba_open(("sqlite:" + path).c_str(), &connection), 0) << dba_last_error(nullptr);
    ASSERT_EQ(dba_exec(connection, "INSERT INTO vorla.vorla_session (name, c_value, n_value) "
                                   "VALUES ('*BDE*LANGUAGE', '3', 1)"), 0);

    void* handle = dlopen(MODULE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<DBSyncProc>(dlsym(handle, "DBSync"));
    auto open = reinterpret_cast<ExRRendimentoMiudosProc>(dlsym(handle, "Ex_F_RRendimentoMiudos"));
    auto libExit = reinterpret_cast<LibExitProc>(dlsym(handle, "LibExit"));
    ASSERT_TRUE(dbSync && open && libExit);
    dbSync(nullptr, connection, nullptr);
    open(nullptr, 0);
    EXPECT_EQ(openReportWindows(), 1);
    // Only the low byte of the modal flag counts: 0x100 is modeless too.
    QTimer closer;  // should a modal form show after all, close it
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(0);
    openWithWideFlag(open, 0x100u);
    EXPECT_EQ(openReportWindows(), 2);
    libExit();
    EXPECT_EQ(openReportWindows(), 0);
    libExit();  // a second release frees nothing and does not fail
    EXPECT_EQ(dlclose(handle), 0);

    // DBSync consumed the host's session rows over its connection.
    dba_close(connection);
    auto rows = erpdb::openDatabase(path)->execute("select count(*) from vorla.vorla_session", {});
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0).toInt32(), 0);
}

}  // namespace

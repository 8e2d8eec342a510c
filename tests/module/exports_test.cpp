// The module library's boundary: exactly three names, callable through the
// platform's dynamic loader as a host calls them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <dlfcn.h>

#include "module/entry_points.h"

namespace {

QStringList definedDynamicSymbols(const QString& library) {
    QProcess nm;
    nm.start(NM_PROGRAM, {"-D", "--defined-only", "--format=posix", library});
    EXPECT_TRUE(nm.waitForFinished(30000));
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList names;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names << line.section(' ', 0, 0);
    names.sort();
    return names;
}

TEST(ModuleExports, ExactlyTheThreeEntryPoints) {
    EXPECT_EQ(definedDynamicSymbols(MODULE_LIBRARY_PATH),
              (QStringList{"DBSync", "Ex_F_RRendimentoMiudos", "LibExit"}));
}

TEST(ModuleExports, ResolvedByNameAndCalledInOrder) {
    void* handle = dlopen(MODULE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<DBSyncProc>(dlsym(handle, "DBSync"));
    auto open = reinterpret_cast<ExRRendimentoMiudosProc>(dlsym(handle, "Ex_F_RRendimentoMiudos"));
    auto libExit = reinterpret_cast<LibExitProc>(dlsym(handle, "LibExit"));
    ASSERT_TRUE(dbSync && open && libExit);
    dbSync(nullptr, nullptr, nullptr);
    open(nullptr, 0);
    libExit();
    EXPECT_EQ(dlclose(handle), 0);
}

}  // namespace

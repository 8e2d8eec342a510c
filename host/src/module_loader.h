#pragma once
// Loads the report module library by path and resolves its three entry points.
#include <QLibrary>
#include <QString>

#include "module/entry_points.h"

class ModuleLoader {
public:
    ModuleLoader() = default;
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;
    ~ModuleLoader();

    // False with errorString() set when the library or a symbol is missing.
    bool load(const QString& path);
    const QString& errorString() const { return error_; }

    void dbSync(void* connection) const;
    void openReport(bool modal) const;
    void libExit() const;
    void unload();

private:
    QLibrary library_;
    QString error_;
    DBSyncProc dbSync_ = nullptr;
    ExRRendimentoMiudosProc open_ = nullptr;
    LibExitProc libExit_ = nullptr;
};

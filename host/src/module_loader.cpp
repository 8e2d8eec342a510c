#include "module_loader.h"

#include <QFileInfo>

ModuleLoader::~ModuleLoader() { unload(); }

bool ModuleLoader::load(const QString& path) {
    error_.clear();
    if (!QFileInfo::exists(path)) {
        error_ = "module library not found: " + path;
        return false;
    }
    library_.setFileName(path);
    if (!library_.load()) {
        error_ = "cannot load module library: " + library_.errorString();
        return false;
    }
    auto resolve = [this](const char* name) {
        QFunctionPointer fn = library_.resolve(name);
        if (!fn && error_.isEmpty()) error_ = QString("module library has no entry point %1: %2").arg(name, library_.fileName());
        return fn;
    };
    dbSync_ = reinterpret_cast<DBSyncProc>(resolve("DBSync"));
    open_ = reinterpret_cast<ExRRendimentoMiudosProc>(resolve("Ex_F_RRendimentoMiudos"));
    libExit_ = reinterpret_cast<LibExitProc>(resolve("LibExit"));
    if (!dbSync_ || !open_ || !libExit_) {
        unload();
        return false;
    }
    return true;
}

void ModuleLoader::dbSync(void* connection) const { dbSync_(nullptr, connection, nullptr); }

void ModuleLoader::openReport(bool modal) const { open_(nullptr, modal ? 1 : 0); }

void ModuleLoader::libExit() const { libExit_(); }

void ModuleLoader::unload() {
    dbSync_ = nullptr;
    open_ = nullptr;
    libExit_ = nullptr;
    if (library_.isLoaded()) library_.unload();
}

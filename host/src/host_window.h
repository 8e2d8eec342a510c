#pragma once
// Main window of the host in GUI mode: a menu entry opens the report.
#include <QMainWindow>

class ModuleLoader;

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(const ModuleLoader& module, void* connection, bool modal);

private:
    const ModuleLoader& module_;
    void* connection_;
};

#pragma once
// Main window of the host in GUI mode: a menu entry opens the report.
#include <QMainWindow>
#include <functional>

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    // openReport attaches the module to the host's session and opens the report.
    explicit HostWindow(std::function<void()> openReport);

private:
    std::function<void()> openReport_;
};

#include "host_window.h"

#include <QMenuBar>

HostWindow::HostWindow(std::function<void()> openReport) : openReport_(std::move(openReport)) {
    setWindowTitle("Produção - PCP");
    resize(800, 500);
    QMenu* reports = menuBar()->addMenu("&Relatórios");
    QAction* open = reports->addAction("Rendimento &Miúdos (PCP012)");
    connect(open, &QAction::triggered, this, [this] { openReport_(); });
    reports->addSeparator();
    reports->addAction("&Sair", this, &QWidget::close);
}

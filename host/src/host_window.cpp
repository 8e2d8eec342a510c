#include "host_window.h"

#include <QMenuBar>

#include "module_loader.h"

HostWindow::HostWindow(const ModuleLoader& module, void* connection, bool modal)
    : module_(module), connection_(connection) {
    setWindowTitle("Produção - PCP");
    resize(800, 500);
    QMenu* reports = menuBar()->addMenu("&Relatórios");
    QAction* open = reports->addAction("Rendimento &Miúdos (PCP012)");
    connect(open, &QAction::triggered, this, [this, modal] {
        module_.dbSync(connection_);
        module_.openReport(modal);
    });
    reports->addSeparator();
    reports->addAction("&Sair", this, &QWidget::close);
}

#include "modal_closer.h"

#include <QApplication>
#include <QWidget>

ModalCloser::ModalCloser(Report report) : report_(std::move(report)) {
    connect(&timer_, &QTimer::timeout, this, &ModalCloser::closeShownModal);
    timer_.start(50);
}

void ModalCloser::closeShownModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    report_(modal->objectName());
    modal->close();
}

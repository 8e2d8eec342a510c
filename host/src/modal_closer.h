#pragma once
// Batch runs have nobody to close a modal window: this closes each modal
// window once it has shown, as a user closing it would, and says so.
#include <QObject>
#include <QTimer>
#include <functional>

class ModalCloser : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QString& windowName)>;
    explicit ModalCloser(Report report);

private:
    void closeShownModal();

    QTimer timer_;
    Report report_;
};

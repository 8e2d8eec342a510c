#pragma once
// The error dialog and the module's exception handler. Translate is what the
// module installs as its application's exception hook when the host attaches.
// For now Translate shows the exception's own message in a message dialog;
// the dialog's window exists with its size and frame but shows nothing yet.
#include <QPointer>
#include <exception>

#include "ui/form.h"

namespace errors {

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    void describe();

    // Reports an exception that escaped an event handler of a module window.
    void Translate(QObject* sender, const std::exception& error);
};

// The module-wide instance.
extern QPointer<TF_Erro> F_Erro;

}  // namespace errors

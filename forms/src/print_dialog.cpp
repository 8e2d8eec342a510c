#include "forms/print_dialog.h"

#include "ui/application.h"

namespace forms {

PrintDialog::PrintDialog(ui::Form& form, const QString& name) : QObject(&form), form_(form) { setObjectName(name); }

bool PrintDialog::execute() {
    ui::PrintRequest request;
    request.printer = &printer_;
    request.allowPageRange = allowPageRange_;
    return form_.application().printDialog(request);
}

}  // namespace forms

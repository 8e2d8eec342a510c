#pragma once
// A printer selection dialog as a component of a form (PrintDialog1). It asks
// through the application's dialog presenter and keeps the printer with the
// user's choices for the form's later printing.
#include <QObject>
#include <QPrinter>

#include "report/output.h"

namespace ui {
class Application;
class Form;
}

namespace forms {

class PrintDialog : public QObject {
    Q_OBJECT
public:
    PrintDialog(ui::Form& form, const QString& name);

    // Whether the user may choose a page range.
    bool allowPageRange() const { return allowPageRange_; }
    void setAllowPageRange(bool on) { allowPageRange_ = on; }

    QPrinter& printer() { return printer_; }

    // Shows the dialog; false when the user cancels.
    bool execute();

private:
    ui::Form& form_;
    QPrinter printer_{QPrinter::HighResolution};
    bool allowPageRange_ = false;
};

// The report engine's print dialog asked through the application's dialog
// presenter, as every other question of the module's windows is.
report::PrintDialogHandler presenterPrintDialog(ui::Application& app);

}  // namespace forms

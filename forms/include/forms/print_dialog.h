#pragma once
// A printer selection dialog as a component of a form (PrintDialog1). It asks
// through the application's dialog presenter on the application's current
// printer, so the printer and settings chosen are those every later print of
// the module's reports uses.
#include <QObject>

#include "report/output.h"

class QPrinter;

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

    QPrinter& printer();

    // Shows the dialog; false when the user cancels.
    bool execute();

private:
    ui::Form& form_;
    bool allowPageRange_ = false;
};

// The report engine's print dialog asked through the application's dialog
// presenter, as every other question of the module's windows is.
report::PrintDialogHandler presenterPrintDialog(ui::Application& app);

}  // namespace forms

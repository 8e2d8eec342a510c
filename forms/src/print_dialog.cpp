/*
 * Bridges print requests to the application's print dialog: PrintDialog fills a request from the
 * application's printer and its own page-range flag, and presenterPrintDialog turns a report's
 * request into the same kind of request.
 */
#include "forms/print_dialog.h"

#include <algorithm>

#include "ui/application.h"

namespace forms {

PrintDialog::PrintDialog(ui::Form& form, const QString& name) : QObject(&form), form_(form) { setObjectName(name); }

QPrinter& PrintDialog::printer() { return form_.application().printer(); }

bool PrintDialog::execute() {
    ui::PrintRequest request;
    request.printer = &printer();
    request.allowPageRange = allowPageRange_;
    return form_.application().printDialog(request);
}

report::PrintDialogHandler presenterPrintDialog(ui::Application& app) {
    return [&app](report::PrintDialogRequest& asked) {
        ui::PrintRequest request;
        request.printer = asked.printer;
        request.allowPrintToFile = asked.allowPrintToFile;
        request.outputFile = asked.outputFile;
        request.allowPageRange = asked.pageCount > 0;
        // A report of 0 pages gives no page range and a maximum page of 1; a report of 12 pages
        // allows a range up to page 12.
        request.maxPage = std::max(1, asked.pageCount);
        return app.printDialog(request);
    };
}

}  // namespace forms

#pragma once
// Dialog presenter for the form tests: records and answers like the recording
// presenter, and in the print dialog chooses printing to a PDF file, as a user
// would, when a file is set.
#include <QPrinter>
#include <QString>

#include "ui/dialogs.h"

class PdfPresenter : public ui::RecordingPresenter {
public:
    QString pdfFile;
    ui::PrintRequest lastPrint;

    bool showPrintDialog(ui::PrintRequest& request) override {
        lastPrint = request;
        const bool accepted = ui::RecordingPresenter::showPrintDialog(request);
        if (accepted && !pdfFile.isEmpty()) {
            request.printer->setOutputFormat(QPrinter::PdfFormat);
            request.printer->setOutputFileName(pdfFile);
        }
        return accepted;
    }
};

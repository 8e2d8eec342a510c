#pragma once
// Dialog presenter for the form tests: records and answers like the recording
// presenter, and in the print dialog chooses printing to a PDF file (and a
// number of copies), as a user would, when a file is set. It notes the
// settings each print dialog opened with.
#include <QPrinter>
#include <QString>

#include "ui/dialogs.h"

class PdfPresenter : public ui::RecordingPresenter {
public:
    QString pdfFile;
    int copies = 0;  // chosen when a file is chosen; 0 leaves the count
    ui::PrintRequest lastPrint;
    QString fileShown;  // the output file the last print dialog opened with
    int copiesShown = 0;

    bool showPrintDialog(ui::PrintRequest& request) override {
        lastPrint = request;
        fileShown = request.printer->outputFileName();
        copiesShown = request.printer->copyCount();
        const bool accepted = ui::RecordingPresenter::showPrintDialog(request);
        if (accepted && !pdfFile.isEmpty()) {
            request.printer->setOutputFormat(QPrinter::PdfFormat);
            request.printer->setOutputFileName(pdfFile);
            if (copies > 0) request.printer->setCopyCount(copies);
        }
        return accepted;
    }
};

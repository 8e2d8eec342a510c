#pragma once
// Output devices: "Printer" (Qt print support, through the engine's own print
// dialog that offers printing to a file) and "PDFFile" (vector PDF, selectable
// text, embedded font subsets). "Screen" is the ReportViewer (viewer.h).
#include <QString>
#include <functional>

#include "report/display_list.h"
#include "report/layout_engine.h"
#include "report/report.h"

class QPrinter;
class QPagedPaintDevice;
class QWidget;

namespace report {

// Paper of the report as a page layout without margins (the pages carry their
// own margins).
void applyPageLayout(const Report& report, QPagedPaintDevice& device);

// Paints each page onto a paged device as layout finishes it, so memory does
// not grow with the pages already written. Pages outside [fromPage, toPage]
// are skipped (0 means open-ended).
class DevicePageWriter : public PageSink {
public:
    explicit DevicePageWriter(QPagedPaintDevice& device, int fromPage = 0, int toPage = 0);
    ~DevicePageWriter() override;
    void addPage(Page&& page) override;
    int pagesWritten() const { return written_; }
    void finish();

private:
    struct Impl;
    QPagedPaintDevice& device_;
    int fromPage_, toPage_;
    int written_ = 0;
    std::unique_ptr<Impl> impl_;
};

// Expands "($MyDocuments)" in a stored file name to the user's documents
// folder.
QString expandFileName(const std::string& name);

// Lays the report out and writes it to a PDF file. Returns the page count.
int writePdf(Report& report, const QString& path, const LayoutOptions& options = {});

// What a print dialog is asked: it fills the printer with the user's choices
// (printer, copies, page range, file) and answers false when cancelled.
struct PrintDialogRequest {
    QPrinter* printer = nullptr;
    bool allowPrintToFile = false;
    // The file to offer for printing to a file: the report's text file,
    // expanded (expandFileName); empty when printing to a file is not allowed.
    QString outputFile;
    int pageCount = 0;  // pages already laid out; 0 when they are laid out while printing
};
// A print dialog of the caller's own, asked in place of the engine's (an
// application that puts every question through its own dialogs). Empty means
// the engine's dialog.
using PrintDialogHandler = std::function<bool(PrintDialogRequest&)>;

// Prints pages already laid out (the viewer's pages) or lays the report out
// while printing. With the report's print dialog on, the dialog asks for
// printer, copies, page range and, where the report allows it, printing to a
// file; false when the user cancels.
bool printDocument(const Report& report, const Document& document, QWidget* dialogParent = nullptr,
                   QPrinter* printer = nullptr, const PrintDialogHandler& askPrinter = {});
bool printReport(Report& report, QWidget* dialogParent = nullptr, QPrinter* printer = nullptr,
                 const LayoutOptions& options = {}, const PrintDialogHandler& askPrinter = {});

// Sends the report to its device type: "Printer" as printReport (on the
// given printer, or a new one), "PDFFile" to the report's text file name.
// "Screen" raises ReportError: the screen device is a ReportViewer the caller
// shows. False when a print dialog was cancelled.
bool printToDevice(Report& report, QWidget* dialogParent = nullptr, const LayoutOptions& options = {},
                   const PrintDialogHandler& askPrinter = {}, QPrinter* printer = nullptr);

}  // namespace report

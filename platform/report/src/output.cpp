/*
 * Sends laid-out report pages to paged Qt devices: a PDF file, a printer, or a file written by the
 * printer. applyPageLayout gives the device the report's paper with zero margins, and
 * DevicePageWriter then takes pages one at a time, filters them by page range and paints each onto
 * its own device page. writePdf and withPrinter write files through rtl::FileReplacement, so the
 * target changes only once every page is done. printToDevice chooses among these routes by the
 * report's device type.
 */
#include "report/output.h"

#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <optional>

#include "report/page_painter.h"
#include "rtl/file_replacement.h"

namespace report {

// The paper goes to the device unrotated and the orientation separately, so the device swaps the
// sides itself; zero margins let a page cover the whole sheet. Throws when the device refuses the
// layout.
void applyPageLayout(const Report& report, QPagedPaintDevice& device) {
    const PageSetup& setup = report.page();
    const QPageSize size(QSizeF(setup.paperWidth, setup.paperHeight), QPageSize::Millimeter);
    const QPageLayout layout(size,
                             setup.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (!device.setPageLayout(layout))
        throw ReportError("The output device does not take the paper of report " + report.name());
}

// Keeps QPainter out of the header; the painter stays inactive until the first page in range is
// written.
struct DevicePageWriter::Impl {
    QPainter painter;
};

DevicePageWriter::DevicePageWriter(QPagedPaintDevice& device, int fromPage, int toPage)
    : device_(device), fromPage_(fromPage), toPage_(toPage), impl_(std::make_unique<Impl>()) {}

// finish ends the painter only while it is active, so an explicit finish before destruction is
// harmless.
DevicePageWriter::~DevicePageWriter() { finish(); }

void DevicePageWriter::addPage(Page&& page) {
    // A bound of 0 or less means no limit on that side, so from 3 and to 0 keeps page 3 onward.
    // Skipped pages never open the painter, so a range that matches nothing leaves the device
    // untouched.
    if ((fromPage_ > 0 && page.number < fromPage_) || (toPage_ > 0 && page.number > toPage_)) return;
    // Beginning the painter on a paged device already starts the first page, so newPage runs only
    // for the second and later pages written.
    if (written_ == 0) {
        if (!impl_->painter.begin(&device_)) throw ReportError("The output device cannot be opened for painting");
    } else {
        device_.newPage();
    }
    // Device pixels of the whole paper, whatever the printer's margins.
    const double pixelsPerMicron = device_.logicalDpiX() / 25400.0;
    // Page sizes are read as microns, so at 1200 dpi a 210000 wide page maps to 210000 × 1200 /
    // 25400 ≈ 9921 device pixels.
    const QRectF target(0, 0, page.width * pixelsPerMicron, page.height * pixelsPerMicron);
    paintPage(impl_->painter, page, target);
    ++written_;
}

void DevicePageWriter::finish() {
    if (impl_->painter.isActive()) impl_->painter.end();
}

// Replaces "($MyDocuments)", in any letter case, with the user's documents folder, then turns
// every backslash into a slash, so "($MyDocuments)\out.pdf" becomes the documents path followed by
// "/out.pdf".
QString expandFileName(const std::string& name) {
    QString path = QString::fromStdString(name);
    path.replace(QStringLiteral("($MyDocuments)"),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), Qt::CaseInsensitive);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// Returns the page count reported by layoutReport; an empty path throws before any file is
// touched.
int writePdf(Report& report, const QString& path, const LayoutOptions& options) {
    if (path.isEmpty()) throw ReportError("Report " + report.name() + ": no file name for the PDF");
    // The file appears (or replaces an older one) only when the whole report
    // has been written; an error on the way leaves what was there.
    rtl::FileReplacement replacement(QFile::encodeName(path).toStdString());
    QFile file(QFile::decodeName(replacement.temporaryPath().c_str()));
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    int count = 0;
    {
        // The PDF writer and page writer are scoped so both have ended before the file is closed
        // and its error state checked.
        QPdfWriter writer(&file);
        // The resolution sets the logical dpi that DevicePageWriter uses to scale each page.
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("report engine"));
        writer.setTitle(QString::fromStdString(report.name()));
        applyPageLayout(report, writer);
        DevicePageWriter pages(writer);
        count = layoutReport(report, pages, options);
        pages.finish();
    }
    file.close();
    // Write errors that surface only on close are caught here, before commit, so a failed write
    // never becomes the target file.
    if (file.error() != QFileDevice::NoError)
        throw ReportError("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    replacement.commit();
    return count;
}

namespace {

// The print dialog: the caller's when given, else the engine's own with
// printer, copies, page range and, where allowed, printing to a file. Returns
// false when cancelled.
bool askPrinter(const Report& report, QPrinter& printer, QWidget* parent, int pageCount,
                const PrintDialogHandler& handler) {
    // With the dialog turned off, printing goes ahead on the printer exactly as configured.
    if (!report.output().showPrintDialog) return true;
    if (handler) {
        const OutputSettings& output = report.output();
        // The handler gets a suggested file name only when printing to a file is allowed;
        // pageCount is 0 when the number of pages is not known in advance.
        PrintDialogRequest request{&printer, output.allowPrintToFile,
                                   output.allowPrintToFile ? expandFileName(output.textFileName) : QString(),
                                   pageCount};
        return handler(request);
    }
    QPrintDialog dialog(&printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
    if (report.output().allowPrintToFile) options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    return dialog.exec() == QDialog::Accepted;
}

// Any print range other than an explicit page range gives 0, which DevicePageWriter treats as no
// bound.
int rangeFrom(const QPrinter& printer) {
    return printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
}
int rangeTo(const QPrinter& printer) {
    return printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
}

template <class Print>
bool withPrinter(const Report& report, QWidget* parent, QPrinter* given, int pageCount,
                 const PrintDialogHandler& handler, Print print) {
    // The engine's own high-resolution printer is used only when the caller passes none.
    QPrinter own(QPrinter::HighResolution);
    QPrinter& printer = given ? *given : own;
    applyPageLayout(report, printer);
    // A page range belongs to one print job, not to the printer a caller
    // keeps between jobs.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFullPage(true);
    printer.setDocName(QString::fromStdString(report.name()));
    if (!askPrinter(report, printer, parent, pageCount, handler)) return false;
    // Read after the dialog, where the user may have chosen a file to print to.
    const QString chosenFile = printer.outputFileName();
    // Said plainly, where the device would only fail to open.
    if (chosenFile.isEmpty() && QPrinterInfo::availablePrinters().isEmpty())
        throw ReportError("No printer is available: install a printer, or write the report to a PDF file");
    // Printing to a file writes it as every file is written: the printer
    // writes a temporary file that replaces the chosen one once complete.
    std::optional<rtl::FileReplacement> toFile;
    if (!chosenFile.isEmpty()) {
        toFile.emplace(QFile::encodeName(chosenFile).toStdString());
        printer.setOutputFileName(QFile::decodeName(toFile->temporaryPath().c_str()));
    }
    // Puts the user's chosen file name back on the printer on every exit, exceptions included, so
    // a printer the caller keeps never holds the temporary path.
    struct KeepChosenFile {
        QPrinter& printer;
        QString file;
        ~KeepChosenFile() {
            if (!file.isEmpty()) printer.setOutputFileName(file);
        }
    } keep{printer, chosenFile};
    // The page range comes from the printer after the dialog, so a range the user picked limits
    // which pages reach the device.
    DevicePageWriter pages(printer, rangeFrom(printer), rangeTo(printer));
    print(pages);
    pages.finish();
    // Commit runs only after every page is painted and the painter has ended.
    if (toFile) toFile->commit();
    return true;
}

}  // namespace

// Each page is copied because addPage takes an rvalue, which leaves the document intact for
// printing again; the dialog gets the known page count.
bool printDocument(const Report& report, const Document& document, QWidget* dialogParent, QPrinter* printer,
                   const PrintDialogHandler& askPrinter) {
    const auto pageCount = static_cast<int>(document.pages.size());
    return withPrinter(report, dialogParent, printer, pageCount, askPrinter, [&](DevicePageWriter& pages) {
        for (const Page& page : document.pages) pages.addPage(Page(page));
    });
}

// Lays the report out straight onto the printer; the page count is not known before layout, so the
// dialog gets 0.
bool printReport(Report& report, QWidget* dialogParent, QPrinter* printer, const LayoutOptions& options,
                 const PrintDialogHandler& askPrinter) {
    return withPrinter(report, dialogParent, printer, 0, askPrinter,
                       [&](DevicePageWriter& pages) { layoutReport(report, pages, options); });
}

// Chooses the route by the report's device type. The PDF route ignores the dialog parent, handler
// and printer and returns true once written; the screen device and any unknown type throw.
bool printToDevice(Report& report, QWidget* dialogParent, const LayoutOptions& options,
                   const PrintDialogHandler& askPrinter, QPrinter* printer) {
    const std::string& device = report.output().deviceType;
    if (device == kPrinterDevice) return printReport(report, dialogParent, printer, options, askPrinter);
    if (device == kPdfFileDevice) {
        writePdf(report, expandFileName(report.output().textFileName), options);
        return true;
    }
    if (device == kScreenDevice)
        throw ReportError("Report " + report.name() + ": the screen device prints through a ReportViewer");
    throw ReportError("Report " + report.name() + ": unknown device type " + device);
}

}  // namespace report

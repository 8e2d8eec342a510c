/*
 * Shows a produced report beside a page thumbnail list. produce() lays the report out into
 * document_, and every navigation method goes through gotoPage and showPage, which keep current_,
 * the canvas, the selected thumbnail and the status text in step. current_ is 1-based, with 0
 * meaning no page is shown, and busy_ blocks navigation and re-entry while a layout runs. Zoom is
 * either a fixed percentage or a fit to the viewport.
 */
#include "report/viewer.h"

#include <QHBoxLayout>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>

#include "report/output.h"
#include "viewer_parts.h"

namespace report {

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    thumbnailModel_ = new ThumbnailModel(this);
    thumbnailView_ = new QListView(this);
    thumbnailView_->setModel(thumbnailModel_);
    thumbnailView_->setViewMode(QListView::ListMode);
    thumbnailView_->setUniformItemSizes(true);
    // Icons are 90 by 135 pixels, a portrait shape, and the list is 40 pixels wider than them.
    thumbnailView_->setIconSize(QSize(ThumbnailModel::kWidth, ThumbnailModel::kWidth * 3 / 2));
    thumbnailView_->setFixedWidth(ThumbnailModel::kWidth + 40);
    thumbnailView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Model rows are 0-based and pages are 1-based.
    connect(thumbnailView_, &QListView::clicked, this,
            [this](const QModelIndex& index) { gotoPage(index.row() + 1); });
    layout->addWidget(thumbnailView_);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Created without a parent; setWidget hands it to the scroll area.
    canvas_ = new PageCanvas;
    scroll_->setWidget(canvas_);
    layout->addWidget(scroll_, 1);
    setStatus(QString());
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReport(Report* report) {
    report_ = report;
    if (report_) setThumbnailsVisible(report_->output().thumbnails);
}

void ReportViewer::produce() {
    if (!report_) throw ReportError("The viewer has no report");
    if (busy_) return;
    busy_ = true;
    setStatus(QStringLiteral("Gerando páginas..."));
    Document pages;
    try {
        // Layout goes into a local document, so a failure leaves document_ and the shown page
        // untouched. The error resets busy_ and the status, then is rethrown.
        layoutReport(*report_, pages, options_);
    } catch (...) {
        busy_ = false;
        setStatus(QStringLiteral("Erro ao gerar o relatório"));
        throw;
    }
    busy_ = false;
    // The canvas holds a pointer into document_.pages, so it is detached before the old pages are
    // replaced.
    canvas_->setPage(nullptr, 0);
    document_ = std::move(pages);
    thumbnailModel_->setDocument(&document_);
    // Reset to 0 so showPage(1) counts as a change and emits pageChanged even when page 1 was
    // already shown.
    current_ = 0;
    showPage(1);
}

void ReportViewer::firstPage() { gotoPage(1); }

void ReportViewer::priorPage() {
    if (current_ > 1) gotoPage(current_ - 1);
}

void ReportViewer::nextPage() {
    if (current_ < pageCount()) gotoPage(current_ + 1);
}

void ReportViewer::lastPage() { gotoPage(pageCount()); }

void ReportViewer::gotoPage(int page) {
    if (busy_ || pageCount() == 0) return;
    // Out-of-range requests land on the nearest page: 0 gives 1, and 99 with five pages gives 5.
    showPage(std::clamp(page, 1, pageCount()));
}

void ReportViewer::showPage(int page) {
    if (page < 1 || page > pageCount()) return;
    const bool changed = page != current_;
    current_ = page;
    // Zoom is applied first because the fit modes depend on the size of the new page.
    applyZoom();
    thumbnailView_->setCurrentIndex(thumbnailModel_->index(page - 1));
    setStatus(QStringLiteral("Página %1 de %2").arg(current_).arg(pageCount()));
    if (changed) emit pageChanged(current_);
}

void ReportViewer::setStatus(const QString& status) {
    if (status == status_) return;
    status_ = status;
    emit statusChanged(status_);
}

void ReportViewer::setZoomSetting(ZoomSetting setting) {
    zoomSetting_ = setting;
    applyZoom();
}

void ReportViewer::setZoomPercentage(int percent) {
    percent_ = std::clamp(percent, 1, 1000);
    zoomSetting_ = ZoomSetting::Percentage;
    applyZoom();
}

// The scale at 100 %: the paper at its real size on this screen.
static double naturalPixelsPerMicron(const QWidget& widget) { return widget.logicalDpiX() / 25400.0; }

double ReportViewer::pixelsPerMicron() const {
    const double natural = naturalPixelsPerMicron(*this);
    // Without a page there is nothing to fit, so the percentage is used. At 96 dpi and 100 %, an
    // A4 width of 210000 microns comes to about 794 pixels.
    if (zoomSetting_ == ZoomSetting::Percentage || current_ == 0) return natural * percent_ / 100.0;
    const Page& page = document_.pages[static_cast<size_t>(current_ - 1)];
    // The canvas adds kDeadSpace on both sides, and max(1, ...) keeps the scale positive in a tiny
    // viewport. For an A4 page, a viewport 860 wide gives 800/210000 pixels per micron.
    const int room = 2 * PageCanvas::kDeadSpace;
    const double byWidth =
        std::max(1, scroll_->viewport()->width() - room) / static_cast<double>(page.width);
    if (zoomSetting_ == ZoomSetting::PageWidth) return byWidth;
    const double byHeight =
        std::max(1, scroll_->viewport()->height() - room) / static_cast<double>(page.height);
    // Whole-page mode takes the smaller of the two fits, so both dimensions stay inside the
    // viewport.
    return std::min(byWidth, byHeight);
}

int ReportViewer::zoomPercentage() const {
    // Also reports the effective zoom in the fit modes: 800/210000 against 96/25400 gives 101.
    return qRound(pixelsPerMicron() / naturalPixelsPerMicron(*this) * 100.0);
}

void ReportViewer::applyZoom() {
    if (current_ == 0) return;
    canvas_->setPage(&document_.pages[static_cast<size_t>(current_ - 1)], pixelsPerMicron());
    // Arrow scrolling moves 1 % of the canvas, and at least one pixel.
    const int step = std::max(1, canvas_->height() / 100);
    verticalScrollBar()->setSingleStep(step);
    horizontalScrollBar()->setSingleStep(std::max(1, canvas_->width() / 100));
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A fixed percentage does not depend on the viewport, so only the fit modes recompute.
    if (zoomSetting_ != ZoomSetting::Percentage) applyZoom();
}

bool ReportViewer::print(QPrinter* printer) {
    if (!report_ || busy_) return false;
    // Lays the report out first when nothing has been produced; a layout error propagates from
    // here.
    if (pageCount() == 0) produce();
    return printDocument(*report_, document_, this, printer, askPrinter_);
}

QScrollBar* ReportViewer::horizontalScrollBar() const { return scroll_->horizontalScrollBar(); }
QScrollBar* ReportViewer::verticalScrollBar() const { return scroll_->verticalScrollBar(); }
int ReportViewer::visibleHeight() const { return scroll_->viewport()->height(); }

void ReportViewer::setThumbnailsVisible(bool visible) { thumbnailView_->setVisible(visible); }
// isHidden reflects the explicit setting even while the viewer itself is not shown, where
// isVisible would be false.
bool ReportViewer::thumbnailsVisible() const { return !thumbnailView_->isHidden(); }
int ReportViewer::thumbnailsDrawn() const { return thumbnailModel_->drawn(); }

}  // namespace report

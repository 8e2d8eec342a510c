/*
 * Provides the viewer's two renderings of pages, both drawn through paintPage from pages held by
 * pointer. PageCanvas draws the current page at the viewer's scale inside a dead-space margin.
 * ThumbnailModel renders each page into a fixed-width pixmap the first time the list view asks for
 * it.
 */
#include "viewer_parts.h"

#include <QPaintEvent>
#include <QPainter>

#include "report/page_painter.h"

namespace report {

PageCanvas::PageCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    // paintEvent fills every exposed pixel itself, so Qt can skip erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageCanvas::setPage(const Page* page, double pixelsPerMicron) {
    page_ = page;
    scale_ = pixelsPerMicron;
    const QSize paper = page ? QSize(qRound(page->width * scale_), qRound(page->height * scale_)) : QSize();
    // A margin of kDeadSpace pixels surrounds the paper on every side.
    resize(paper + QSize(2 * kDeadSpace, 2 * kDeadSpace));
    update();
}

void PageCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!page_) return;
    const QRectF paper(kDeadSpace, kDeadSpace, page_->width * scale_, page_->height * scale_);
    painter.fillRect(paper, palette().color(QPalette::Base));
    paintPage(painter, *page_, paper);
}

void ThumbnailModel::setDocument(const Document* document) {
    beginResetModel();
    document_ = document;
    // The cached pixmaps belong to the previous document, so they are dropped inside the reset.
    cache_.clear();
    endResetModel();
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !document_ ? 0 : static_cast<int>(document_->pages.size());
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!document_ || !index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return QString::number(index.row() + 1);
    if (role != Qt::DecorationRole) return {};
    auto it = cache_.find(index.row());
    if (it == cache_.end()) {
        const Page& page = document_->pages[static_cast<size_t>(index.row())];
        // The width is fixed at kWidth and the height keeps the page's ratio: an A4 page of 210000
        // by 297000 gives 90 by 127 pixels.
        const double scale = static_cast<double>(kWidth) / page.width;
        QPixmap pixmap(kWidth, qRound(page.height * scale));
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        paintPage(painter, page, QRectF(0, 0, pixmap.width(), pixmap.height()));
        painter.end();
        // The cache is mutable because data() is const, and each page is drawn only once per
        // document.
        it = cache_.insert(index.row(), pixmap);
    }
    return *it;
}

}  // namespace report

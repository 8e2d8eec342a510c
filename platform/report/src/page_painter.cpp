/*
 * Paints one laid-out page into a target rectangle on any QPainter device. paintPage builds an
 * ItemPainter that maps page coordinates to pixels by one uniform scale taken from the target
 * width, then std::visit sends each display item, in list order, to the matching overload. The
 * painter state is saved and restored around the pass, so per-item pens and fonts do not reach the
 * caller.
 */
#include "report/page_painter.h"

#include <QPaintDevice>
#include <QPainter>

#include "report/text_metrics.h"

namespace report {

namespace {

Qt::Alignment toQt(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return Qt::AlignLeft;
        case TextAlign::Center: return Qt::AlignHCenter;
        case TextAlign::Right: return Qt::AlignRight;
    }
    // Reached only for a value outside the three enumerators; it falls back to left alignment.
    return Qt::AlignLeft;
}

class ItemPainter {
public:
    // The scale comes from the target width alone, and the target's height is not used. A page
    // width of zero gives scale 0, but paintPage returns before getting that far.
    ItemPainter(QPainter& painter, const Page& page, const QRectF& target)
        : painter_(painter),
          origin_(target.topLeft()),
          scale_(page.width > 0 ? target.width() / page.width : 0.0) {
        // Qt sizes a point as dpi/72 pixels, so dividing by dpi cancels that. At 96 dpi with
        // scale_ at 96/25400 (paper at real size), fontScale_ is 1, and at twice that scale it is
        // 2.
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
        // A point of the font must come out as 1/72 inch of paper at this scale.
        fontScale_ = scale_ * 25400.0 / dpi;
    }

    void operator()(const RectItem& item) {
        const QRectF rect = map(item.box);
        painter_.fillRect(rect, item.fill);
        if (item.outline) {
            // Width 0 is Qt's cosmetic pen: one device pixel whatever the scale.
            painter_.setPen(QPen(Qt::black, 0));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(rect);
        }
    }

    void operator()(const LineItem& item) {
        // The weight is in page units; however small the scale, the line still draws at least half
        // a pixel wide.
        QPen pen(Qt::black, std::max(item.weight * scale_, 0.5));
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        painter_.drawLine(QPointF(x(item.x1), y(item.y1)), QPointF(x(item.x2), y(item.y2)));
    }

    void operator()(const TextItem& item) {
        QFont font = toQFont(item.font);
        font.setPointSizeF(item.font.pointSize * fontScale_);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        // TextDontClip lets glyphs spill past the box rather than be cut off at its edge.
        painter_.drawText(map(item.box),
                          toQt(item.alignment) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                          item.text);
    }

private:
    double x(Coord value) const { return origin_.x() + value * scale_; }
    double y(Coord value) const { return origin_.y() + value * scale_; }
    QRectF map(const Rect& r) const { return QRectF(x(r.x), y(r.y), r.width * scale_, r.height * scale_); }

    QPainter& painter_;
    QPointF origin_;
    double scale_;
    double fontScale_ = 1.0;
};

}  // namespace

void paintPage(QPainter& painter, const Page& page, const QRectF& target) {
    if (page.width <= 0 || page.height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    ItemPainter draw(painter, page, target);
    for (const DrawItem& item : page.items) std::visit(draw, item);
    painter.restore();
}

}  // namespace report

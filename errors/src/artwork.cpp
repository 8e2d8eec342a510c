/*
 * Paints the error dialog's two pictures with QPainter, each into a new pixmap of the size the
 * caller passes. The background lays a white to pale-blue vertical gradient, a dark-to-light blue
 * band with a curved right edge, two translucent white rings and a 2 px frame. The icon draws a
 * soft shadow, a radially shaded red disc and a white bar and dot above each other.
 */
#include "errors/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace errors {

QPixmap errorDialogBackground(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient page(0, 0, 0, size.height());
    page.setColorAt(0, QColor(0xff, 0xff, 0xff));
    page.setColorAt(1, QColor(0xe6, 0xee, 0xf8));
    p.fillRect(pixmap.rect(), page);

    // Left band, where the icon's shadow falls.
    const int band = 140;
    // The band's gradient runs across its 140 px width, so the colour changes from the window edge
    // toward the curve, not from top to bottom.
    QLinearGradient side(0, 0, band, 0);
    side.setColorAt(0, QColor(0x1f, 0x3f, 0x7a));
    side.setColorAt(1, QColor(0x4a, 0x74, 0xb8));
    QPainterPath sweep;
    sweep.moveTo(0, 0);
    sweep.lineTo(band, 0);
    // The control points sit at 40% and 70% of the height; for a 208 px dialog that is y 83.2 and
    // 145.6, and the edge ends 30 px left of the band's width at the bottom.
    sweep.cubicTo(band - 40, size.height() * 0.4, band + 10, size.height() * 0.7, band - 30, size.height());
    sweep.lineTo(0, size.height());
    sweep.closeSubpath();
    p.fillPath(sweep, side);

    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 90), 6));
    p.drawEllipse(QPointF(45, size.height() - 40), 70, 70);
    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 60), 3));
    p.drawEllipse(QPointF(95, 30), 40, 40);

    p.setPen(QPen(QColor(0x1f, 0x3f, 0x7a), 2));
    p.setBrush(Qt::NoBrush);
    // The frame is inset by 1 px because the 2 px pen is centred on the rectangle's edge, so the
    // whole stroke stays inside the pixmap.
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return pixmap;
}

QPixmap errorDialogIcon(QSize size) {
    QPixmap pixmap(size);
    // Cleared first because a new QPixmap's content is undefined, and the corners outside the disc
    // must show what lies behind.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Six pixels are left for the offset shadow: for 53 x 57 the disc is 47 px across, placed at
    // (3, 5).
    const qreal d = std::min(size.width(), size.height()) - 6.0;
    const QRectF disc((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(disc.translated(2, 3));
    // The gradient's centre is moved up and left by d/6, which puts the light spot toward the
    // upper left.
    QRadialGradient red(disc.center() - QPointF(d / 6, d / 6), d * 0.7);
    red.setColorAt(0, QColor(0xff, 0x7a, 0x6e));
    red.setColorAt(1, QColor(0xb3, 0x12, 0x12));
    p.setBrush(red);
    p.setPen(QPen(QColor(0x80, 0x0c, 0x0c), 1.5));
    p.drawEllipse(disc);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The bar is 14% of the disc wide and spans 18% to 62% of its height, and the dot starts at
    // 69%; with d = 47 the bar is about 6.6 px wide.
    const qreal w = d * 0.14;
    const qreal x = disc.center().x() - w / 2;
    p.drawRoundedRect(QRectF(x, disc.top() + d * 0.18, w, d * 0.44), w / 2, w / 2);
    p.drawEllipse(QRectF(x, disc.top() + d * 0.69, w, w));
    return pixmap;
}

}  // namespace errors

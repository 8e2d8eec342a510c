#pragma once
// The one entry point that draws a finished page on any device.
#include <QRectF>

#include "report/display_list.h"

class QPainter;

namespace report {

// Paints page so that the whole paper fills target (device coordinates of
// painter); the page's own background is not filled.
void paintPage(QPainter& painter, const Page& page, const QRectF& target);

}  // namespace report

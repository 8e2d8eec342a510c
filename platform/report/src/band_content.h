#pragma once
// A band's elements turned into drawing items for the current row, laid out
// from the band's top; pagination then places them on a page. A text that
// grows (a stretching text, a value broken over lines) moves the elements
// below it down and makes the band taller.
#include <functional>
#include <utility>
#include <vector>

#include "report/band.h"
#include "report/display_list.h"
#include "report/printed_band.h"
#include "report/text_metrics.h"
#include "rtl/datetime.h"

namespace report {

class DataPipeline;

struct PreparedBand {
    Coord height = 0;         // band height after stretching
    Coord contentBottom = 0;  // lowest edge of the printed elements
    std::vector<DrawItem> items;
    std::vector<size_t> pageNumberItems;  // texts that take the page number when placed
};

class BandContent {
public:
    using Filter = std::function<bool(const Element&)>;

    explicit BandContent(rtl::DateTime printTime) : printTime_(printTime) {}

    // The band's visible elements (those the filter accepts), from the band's
    // top less originY, shifted right by x0. Data texts read the current row
    // of rows when onRow, and print empty otherwise.
    // A chart reads every row of rows and puts the cursor back.
    PreparedBand prepare(const Band& band, DataPipeline& rows, bool onRow, Coord x0,
                         const Filter& accept = {}, Coord originY = 0);

    // What the band prints for the current row, as figures (printed_band.h):
    // labels, data texts and totals; system variables and drawings are left out.
    PrintedBand printed(const Band& band, const DataPipeline& rows, bool onRow, bool repeat) const;

private:
    Coord prepareText(const DataPipeline& rows, bool onRow, const TextElement& element, const Rect& box,
                      PreparedBand& out);
    Coord prepareValue(const TextElement& element, const QString& text, const Rect& box, PreparedBand& out);
    FontSpec fittedFont(const FontSpec& font, const QString& text, Coord room);
    QStringList figureLines(const QString& text, const FontSpec& font, Coord room);
    Coord prepareStretched(const DBText& element, QString text, const Rect& box, PreparedBand& out);
    QString withEllipsis(QString line, const FontSpec& font, Coord width);

    TextMetrics metrics_;
    rtl::DateTime printTime_;
};

void shiftItem(DrawItem& item, Coord dy);
// Top and bottom of an item.
std::pair<Coord, Coord> verticalExtent(const DrawItem& item);

}  // namespace report

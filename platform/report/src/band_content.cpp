#include "band_content.h"

#include <iterator>

#include <algorithm>
#include <cmath>

#include "report/error.h"
#include "report/pipeline.h"
#include "chart_drawing.h"
#include "rtl/number_format.h"
#include "value_text.h"

namespace report {

void shiftItem(DrawItem& item, Coord dy) {
    std::visit(
        [dy](auto& it) {
            if constexpr (std::is_same_v<std::decay_t<decltype(it)>, LineItem>) {
                it.y1 += dy;
                it.y2 += dy;
            } else {
                it.box.y += dy;
            }
        },
        item);
}

std::pair<Coord, Coord> verticalExtent(const DrawItem& item) {
    if (const auto* line = std::get_if<LineItem>(&item))
        return {std::min(line->y1, line->y2), std::max(line->y1, line->y2)};
    const Rect& box =
        std::holds_alternative<TextItem>(item) ? std::get<TextItem>(item).box : std::get<RectItem>(item).box;
    return {box.y, box.bottom()};
}

PreparedBand BandContent::prepare(const Band& band, DataPipeline& rows, bool onRow, Coord x0,
                                  const Filter& accept, Coord originY) {
    PreparedBand out;
    for (const auto& owned : band.elements()) {
        const Element& element = *owned;
        if (!element.visible() || element.kind() == ElementKind::SubReport) continue;
        if (accept && !accept(element)) continue;
        Rect box = element.box();
        box.x += x0;
        box.y -= originY;
        Coord bottom = box.bottom();
        switch (element.kind()) {
            case ElementKind::Shape: {
                const auto& shape = static_cast<const Shape&>(element);
                if (shape.parentHeight()) {
                    box.height = std::max<Coord>(0, band.heightCoord() - element.box().y);
                    bottom = box.bottom();
                }
                out.items.push_back(RectItem{box, shape.fill(), shape.outline()});
                break;
            }
            case ElementKind::Line: {
                const auto& line = static_cast<const Line&>(element);
                const Coord weight = pointsToCoord(line.weight());
                if (line.orientation() == Line::Orientation::Horizontal)
                    out.items.push_back(LineItem{box.x, box.y, box.right(), box.y, weight});
                else
                    out.items.push_back(LineItem{box.x, box.y, box.x, box.bottom(), weight});
                break;
            }
            case ElementKind::BarChart: {
                const auto& chart = static_cast<const BarChart&>(element);
                std::vector<DrawItem> drawn =
                    drawBarChart(chart, onRow ? chartRows(chart, rows) : std::vector<ChartRow>{}, box, metrics_);
                out.items.insert(out.items.end(), std::make_move_iterator(drawn.begin()),
                                 std::make_move_iterator(drawn.end()));
                break;
            }
            default:
                bottom = prepareText(rows, onRow, static_cast<const TextElement&>(element), box, out);
                break;
        }
        out.contentBottom = std::max(out.contentBottom, bottom);
    }
    out.height = std::max(band.heightCoord() - originY, out.contentBottom);
    return out;
}

Coord BandContent::prepareText(const DataPipeline& rows, bool onRow, const TextElement& element,
                               const Rect& box, PreparedBand& out) {
    QString text;
    switch (element.kind()) {
        case ElementKind::Label: text = static_cast<const Label&>(element).caption(); break;
        case ElementKind::DBText: {
            const auto& dbText = static_cast<const DBText&>(element);
            if (onRow) {
                if (!rows.hasField(dbText.field()))
                    throw ReportError("Element " + dbText.name() + ": field " + dbText.field() +
                                      " is not in pipeline " + rows.name());
                text = valueText(rows.value(dbText.field()), dbText.displayFormat());
            }
            if (dbText.stretch()) return prepareStretched(dbText, text, box, out);
            break;
        }
        case ElementKind::DBCalc: {
            const auto& calc = static_cast<const DBCalc&>(element);
            text = totalText(calc.value(), calc.displayFormat());
            break;
        }
        case ElementKind::SystemVariable: {
            const auto& variable = static_cast<const SystemVariable&>(element);
            if (variable.variable() == SystemVariableKind::PageNumber) {
                out.pageNumberItems.push_back(out.items.size());
                text = QStringLiteral("#");
            } else {
                text = QString::fromStdString(
                    variable.displayFormat().empty()
                        ? rtl::dateTimeToStr(printTime_)
                        : rtl::formatDateTime(variable.displayFormat(), printTime_));
            }
            break;
        }
        default: break;
    }
    if (text.isEmpty()) return box.bottom();
    const bool isValue = element.kind() == ElementKind::DBText || element.kind() == ElementKind::DBCalc;
    const FontSpec font = isValue ? fittedFont(element.font(), text, box.width) : element.font();
    Rect placed = box;
    // A shrunk value keeps the baseline of the line it stands in.
    if (font != element.font()) placed.y += metrics_.ascent(element.font()) - metrics_.ascent(font);
    out.items.push_back(TextItem{placed, text, font, element.alignment()});
    return box.bottom();
}

PrintedBand BandContent::printed(const Band& band, const DataPipeline& rows, bool onRow, bool repeat) const {
    PrintedBand out{&band, band.visible(), repeat, {}, {}};
    for (const auto& owned : band.elements()) {
        const Element& element = *owned;
        if (!element.visible()) continue;
        if (element.kind() == ElementKind::Shape) {
            out.shapes.push_back(static_cast<const Shape*>(&element));
            continue;
        }
        PrintedValue value;
        switch (element.kind()) {
            case ElementKind::Label:
                value.text = static_cast<const Label&>(element).caption();
                value.value = value.text.toStdString();
                break;
            case ElementKind::DBText: {
                const auto& dbText = static_cast<const DBText&>(element);
                value.field = dbText.field();
                value.displayFormat = dbText.displayFormat();
                if (onRow && rows.hasField(dbText.field())) {
                    value.value = rows.value(dbText.field());
                    value.text = valueText(value.value, value.displayFormat);
                }
                break;
            }
            case ElementKind::DBCalc: {
                const auto& calc = static_cast<const DBCalc&>(element);
                value.field = calc.field();
                value.displayFormat = calc.displayFormat();
                value.value = calc.value();
                value.text = totalText(calc.value(), value.displayFormat);
                break;
            }
            default: continue;
        }
        value.element = static_cast<const TextElement*>(&element);
        out.values.push_back(std::move(value));
    }
    return out;
}

// A value wider than its box would print over its neighbours (a year's totals
// in a column designed for a month's), so it is drawn smaller instead, down to
// half its size; every digit stays on paper and in its own column. Outlines
// are unhinted, so widths scale almost linearly with the point size: the first
// guess is close and a few tenths of a point more settle it.
FontSpec BandContent::fittedFont(const FontSpec& font, const QString& text, Coord boxWidth) {
    const Coord width = metrics_.width(text, font);
    if (boxWidth <= 0 || width <= boxWidth) return font;
    // Tenths of a point keep the number of distinct fonts (and of cached metrics) small.
    const double smallest = std::ceil(font.pointSize * 5.0) / 10.0;
    const double guess = font.pointSize * static_cast<double>(boxWidth) / static_cast<double>(width);
    FontSpec smaller = font;
    smaller.pointSize = std::max(smallest, std::floor(guess * 10.0) / 10.0);
    while (smaller.pointSize - 0.1 >= smallest && metrics_.width(text, smaller) > boxWidth)
        smaller.pointSize = std::round((smaller.pointSize - 0.1) * 10.0) / 10.0;
    return smaller;
}

Coord BandContent::prepareStretched(const DBText& element, QString text, const Rect& box,
                                    PreparedBand& out) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty()) return box.bottom();
    const QStringList lines = metrics_.wrap(text, element.font(), box.width);
    const Coord lineHeight = metrics_.lineHeight(element.font());
    Coord y = box.y;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            out.items.push_back(
                TextItem{Rect{box.x, y, box.width, lineHeight}, line, element.font(), element.alignment()});
        y += lineHeight;
    }
    return std::max(box.bottom(), y);
}

}  // namespace report

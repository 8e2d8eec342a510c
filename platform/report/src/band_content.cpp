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

namespace {

// A value keeps this much of its box free on the side it grows towards, so a
// figure that fills its box still reads apart from one that ends right beside
// it (boxes designed 0.2 mm apart): about the width of a blank at 7 points.
constexpr Coord kValueGap = 500;

// One element's share of a prepared band: its designed box, where its print
// ends and the items it drew.
struct Piece {
    Rect box;
    Coord bottom = 0;
    size_t firstItem = 0, endItem = 0;
    bool fillsBand = false;  // a shape reaching down to the band's bottom
};

// Elements below a text that grew move down with it: an element whose top is
// at or below a grown element's designed bottom moves by that element's own
// move plus its growth (the largest such sum when several are above). Returns
// how far the lowest grown element reaches below its design.
Coord moveBelowGrowth(std::vector<Piece>& pieces, PreparedBand& out) {
    std::vector<size_t> order(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pieces[a].box.y < pieces[b].box.y; });
    struct Mover {
        Coord designBottom, top, reach;
    };
    std::vector<Mover> movers;
    Coord deepest = 0;
    for (size_t index : order) {
        Piece& piece = pieces[index];
        Coord shift = 0;
        for (const Mover& m : movers)
            if (m.top < piece.box.y && m.designBottom <= piece.box.y) shift = std::max(shift, m.reach);
        const Coord growth = std::max<Coord>(0, piece.bottom - piece.box.bottom());
        if (shift + growth > 0) movers.push_back({piece.box.bottom(), piece.box.y, shift + growth});
        deepest = std::max(deepest, shift + growth);
        if (shift == 0) continue;
        for (size_t i = piece.firstItem; i < piece.endItem; ++i) shiftItem(out.items[i], shift);
        piece.box.y += shift;
        piece.bottom += shift;
    }
    return deepest;
}

}  // namespace

PreparedBand BandContent::prepare(const Band& band, DataPipeline& rows, bool onRow, Coord x0,
                                  const Filter& accept, Coord originY) {
    PreparedBand out;
    const Coord designHeight = band.heightCoord() - originY;
    std::vector<Piece> pieces;
    for (const auto& owned : band.elements()) {
        const Element& element = *owned;
        if (!element.visible() || element.kind() == ElementKind::SubReport) continue;
        if (accept && !accept(element)) continue;
        Rect box = element.box();
        box.x += x0;
        box.y -= originY;
        Piece piece{box, box.bottom(), out.items.size(), 0, false};
        switch (element.kind()) {
            case ElementKind::Shape: {
                const auto& shape = static_cast<const Shape&>(element);
                if (shape.parentHeight()) {
                    box.height = std::max<Coord>(0, designHeight - box.y);
                    piece = Piece{box, box.bottom(), out.items.size(), 0, true};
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
                piece.bottom = prepareText(rows, onRow, static_cast<const TextElement&>(element), box, out);
                break;
        }
        piece.endItem = out.items.size();
        pieces.push_back(piece);
    }
    const Coord grown = moveBelowGrowth(pieces, out);
    for (const Piece& piece : pieces) out.contentBottom = std::max(out.contentBottom, piece.bottom);
    out.height = std::max(designHeight + grown, out.contentBottom);
    // Backgrounds that reach the band's bottom follow it when it grew.
    if (grown > 0)
        for (const Piece& piece : pieces)
            if (piece.fillsBand)
                std::get<RectItem>(out.items[piece.firstItem]).box.height =
                    std::max<Coord>(0, out.height - piece.box.y);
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
    if (!isValue) {
        out.items.push_back(TextItem{box, text, element.font(), element.alignment()});
        return box.bottom();
    }
    return prepareValue(element, text, box, out);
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
// half its size, keeping the baseline of the line it stands in. A value still
// too wide at half size (a rare figure: a yield of millions of per cent) goes
// on over further lines at half size, broken after a separator, and its band
// grows when the lines need it: every digit stays on paper and in its own
// column.
Coord BandContent::prepareValue(const TextElement& element, const QString& text, const Rect& box,
                                PreparedBand& out) {
    const Coord room = std::max<Coord>(0, box.width - kValueGap);
    const FontSpec font = fittedFont(element.font(), text, room);
    if (font == element.font() || metrics_.width(text, font) <= room) {
        Rect placed = box;
        if (font != element.font()) placed.y += metrics_.ascent(element.font()) - metrics_.ascent(font);
        out.items.push_back(TextItem{placed, text, font, element.alignment()});
        return box.bottom();
    }
    const Coord lineHeight = metrics_.lineHeight(font);
    Coord y = box.y;
    for (const QString& line : figureLines(text, font, room)) {
        out.items.push_back(TextItem{Rect{box.x, y, box.width, lineHeight}, line, font, element.alignment()});
        y += lineHeight;
    }
    return std::max(box.bottom(), y);
}

// The smallest size that fits, in tenths of a point, never below half the
// designed size. Outlines are unhinted, so widths scale almost linearly with
// the point size: the first guess is close and a few tenths more settle it.
FontSpec BandContent::fittedFont(const FontSpec& font, const QString& text, Coord room) {
    const Coord width = metrics_.width(text, font);
    if (room <= 0 || width <= room) return font;
    // Tenths of a point keep the number of distinct fonts (and of cached metrics) small.
    const double smallest = std::ceil(font.pointSize * 5.0) / 10.0;
    const double guess = font.pointSize * static_cast<double>(room) / static_cast<double>(width);
    FontSpec smaller = font;
    smaller.pointSize = std::max(smallest, std::floor(guess * 10.0) / 10.0);
    while (smaller.pointSize - 0.1 >= smallest && metrics_.width(text, smaller) > room)
        smaller.pointSize = std::round((smaller.pointSize - 0.1) * 10.0) / 10.0;
    return smaller;
}

// Lines no wider than room: each as long as fits, ending after the last
// separator (".", ",", "%", a blank...) that fits when there is one, so a
// number breaks between its digit groups; at least one character a line.
// Each line measures only starts about a line long.
QStringList BandContent::figureLines(const QString& text, const FontSpec& font, Coord room) {
    QStringList lines;
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype fits = 1;
        qsizetype afterSeparator = 0;
        for (qsizetype length = 1; from + length <= text.size(); ++length) {
            if (metrics_.width(text.mid(from, length), font) > room) break;
            fits = length;
            if (!text.at(from + length - 1).isLetterOrNumber()) afterSeparator = length;
        }
        const qsizetype take = from + fits < text.size() && afterSeparator > 0 ? afterSeparator : fits;
        const QString line = text.mid(from, take).trimmed();
        if (!line.isEmpty()) lines.push_back(line);
        from += take;
    }
    return lines;
}

Coord BandContent::prepareStretched(const DBText& element, QString text, const Rect& box,
                                    PreparedBand& out) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty()) return box.bottom();
    QStringList lines = metrics_.wrap(text, element.font(), box.width);
    if (element.maxLines() > 0 && lines.size() > element.maxLines()) {
        lines.resize(element.maxLines());
        lines.back() = withEllipsis(lines.back(), element.font(), box.width);
    }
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

// The line shortened as needed to end in "…" within width.
QString BandContent::withEllipsis(QString line, const FontSpec& font, Coord width) {
    const QString ellipsis = QStringLiteral("…");
    while (!line.isEmpty() && metrics_.width(line + ellipsis, font) > width) line.chop(1);
    return line.trimmed() + ellipsis;
}

}  // namespace report

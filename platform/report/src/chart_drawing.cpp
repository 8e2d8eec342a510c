/*
 * Turns a bar chart element and the rows read for it into drawing items inside the element's box,
 * with horizontal bars, one slot per category. Draw lays out from both ends: the title and
 * category caption go down from the top, and the legend, value caption and tick labels go up from
 * the bottom. The plot takes the space left between them. valueAxis has to run before categoryBars
 * and the legend, because it sets the value range that xOf uses to place every bar, marker and the
 * zero line. chartRows reads every row of the pipeline and puts its cursor back, and axisTicks
 * picks the round steps of the value axis.
 */
#include "chart_drawing.h"

#include <algorithm>
#include <cmath>

#include "report/error.h"
#include "report/pipeline.h"
#include "rtl/number_format.h"

namespace report {

namespace {

constexpr Coord kPad = 1000;           // 1 mm around the parts of the chart
constexpr Coord kLegendSquare = 2500;  // 2.5 mm
constexpr double kBarShare = 0.7;      // of a category's height taken by its bars
constexpr double kGridWeight = 0.25;   // points
constexpr double kAxisWeight = 0.75;
const QColor kGridColour(0xD0, 0xD0, 0xD0);
constexpr int kMaxTicks = 12;  // round steps of about a fifth of the range never need more

// Tick labels use the plain figure when the chart has no value format, and the formatted one
// otherwise.
QString valueText(double value, const std::string& format) {
    return QString::fromStdString(format.empty() ? rtl::floatToStr(value) : rtl::formatFloat(format, value));
}

// The widest of texts in font.
Coord widest(TextMetrics& metrics, const FontSpec& font, const std::vector<QString>& texts) {
    Coord width = 0;
    for (const QString& text : texts) width = std::max(width, metrics.width(text, font));
    return width;
}

// A font no larger than font, and no smaller than half of it, in which the
// widest text fits width.
FontSpec fitted(TextMetrics& metrics, FontSpec font, const std::vector<QString>& texts, Coord width) {
    // Shrinks in quarter points and stops at the first size where everything fits, or at half
    // size. For example, 10 points tries 9.75, 9.5 and so on down to 5.0 at the least; texts still
    // wider are drawn at that size.
    const double smallest = font.pointSize / 2;
    while (font.pointSize - 0.25 >= smallest && widest(metrics, font, texts) > width) font.pointSize -= 0.25;
    return font;
}

class Drawing {
public:
    Drawing(const BarChart& chart, const std::vector<ChartRow>& rows, const Rect& box, TextMetrics& metrics)
        : chart_(chart), rows_(rows), box_(box), metrics_(metrics), font_(chart.font()) {}

    std::vector<DrawItem> draw() {
        FontSpec titleFont = font_;
        titleFont.bold = true;
        titleFont.pointSize += 2;
        const Coord line = metrics_.lineHeight(font_);
        Coord top = box_.y + kPad;
        if (!chart_.title.isEmpty()) {
            text({box_.x, top, box_.width, metrics_.lineHeight(titleFont)}, chart_.title, titleFont, TextAlign::Center);
            top += metrics_.lineHeight(titleFont) + kPad;
        }
        // The bottom strip is reserved even when there is no value caption. With the box bottom at
        // 50000 and a line of 3000, the legend starts at 46000, the caption at 42000 and the tick
        // labels at 39000.
        const Coord bottom = box_.bottom() - kPad;
        const Coord legendTop = bottom - line;
        const Coord captionTop = legendTop - kPad - line;
        const Coord tickTop = captionTop - line;

        std::vector<QString> categories;
        for (const ChartRow& row : rows_) categories.push_back(row.category);
        // Category labels get at most two fifths of the box width; the label column is as wide as
        // the widest label once the font has shrunk, but never wider than that share.
        const FontSpec categoryFont = fitted(metrics_, font_, categories, box_.width * 2 / 5);
        const Coord labelWidth = std::min(widest(metrics_, categoryFont, categories), box_.width * 2 / 5);
        if (!chart_.categoryCaption.isEmpty()) {
            FontSpec captionFont = font_;
            captionFont.italic = true;
            text({box_.x + kPad, top, labelWidth, line}, chart_.categoryCaption, captionFont, TextAlign::Left);
            top += line + kPad;
        }
        // The plot starts a pad to the right of the label column and ends a pad above the tick
        // labels; its width is what remains up to the right pad.
        plot_ = {box_.x + kPad + labelWidth + kPad, top, 0, tickTop - kPad - top};
        plot_.width = box_.right() - kPad - plot_.x;
        // A box too small for the fixed strips leaves no plot, and that is reported as an error
        // rather than drawn inverted.
        if (plot_.width <= 0 || plot_.height <= 0)
            throw ReportError("Element " + chart_.name() + ": the chart is too small to draw");

        valueAxis(tickTop);
        if (!chart_.valueCaption.isEmpty()) {
            FontSpec captionFont = font_;
            captionFont.italic = true;
            text({plot_.x, captionTop, plot_.width, line}, chart_.valueCaption, captionFont, TextAlign::Center);
        }
        categoryBars(categoryFont);
        legend(legendTop);
        return std::move(items_);
    }

private:
    // Maps a value linearly onto the plot, with the outer ticks at its edges: with low 0, high
    // 100, plot x 10000 and width 80000, the value 25 lands at 30000.
    Coord xOf(double value) const {
        return plot_.x + static_cast<Coord>(std::llround((value - low_) / (high_ - low_) * plot_.width));
    }

    void text(const Rect& box, const QString& text, const FontSpec& font, TextAlign align) {
        items_.push_back(TextItem{box, text, font, align});
    }

    void valueAxis(Coord tickTop) {
        // Starting both ends at zero keeps zero inside the range, so the zero line is always on
        // the plot.
        double low = 0, high = 0;
        for (const ChartRow& row : rows_)
            for (double v : row.values) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        const std::vector<double> ticks = axisTicks(low, high);
        low_ = ticks.front();
        high_ = ticks.back();
        // Each tick label gets an equal share of the plot width, centred on its grid line, so
        // neighbouring labels do not overlap.
        const Coord tickWidth = plot_.width / static_cast<Coord>(ticks.size());
        for (double tick : ticks) {
            const Coord x = xOf(tick);
            // Grid lines are thin filled rectangles in the grid colour, while the axes below are
            // lines.
            items_.push_back(RectItem{{x, plot_.y, pointsToCoord(kGridWeight), plot_.height}, kGridColour, false});
            text({x - tickWidth / 2, tickTop, tickWidth, metrics_.lineHeight(font_)},
                 valueText(tick, chart_.valueFormat), font_, TextAlign::Center);
        }
        // The value axis is drawn at zero, which lies inside the plot when bars go negative; the
        // second line is the bottom edge of the plot.
        const Coord zero = xOf(0);
        const Coord weight = pointsToCoord(kAxisWeight);
        items_.push_back(LineItem{zero, plot_.y, zero, plot_.bottom(), weight});
        items_.push_back(LineItem{plot_.x, plot_.bottom(), plot_.right(), plot_.bottom(), weight});
    }

    void categoryBars(const FontSpec& categoryFont) {
        if (rows_.empty()) return;
        // Each row gets an equal slot. Bar series share 70% of it, stacked one under another and
        // centred in the slot, and markers take no bar space.
        const Coord slot = plot_.height / static_cast<Coord>(rows_.size());
        int bars = 0;
        for (const ChartSeries& s : chart_.series) bars += s.style == ChartSeries::Style::Bar;
        const Coord barHeight =
            bars > 0 ? static_cast<Coord>(static_cast<double>(slot) * kBarShare / bars) : 0;
        const Coord labelHeight = metrics_.lineHeight(categoryFont);
        for (size_t r = 0; r < rows_.size(); ++r) {
            const Coord slotTop = plot_.y + static_cast<Coord>(r) * slot;
            text({box_.x + kPad, slotTop + (slot - labelHeight) / 2, plot_.x - kPad - box_.x - kPad, labelHeight},
                 rows_[r].category, categoryFont, TextAlign::Right);
            // For example, a slot of 10000 with two bar series gives bars 3500 high, and the first
            // bar starts 1500 below the top of the slot.
            Coord barTop = slotTop + (slot - barHeight * bars) / 2;
            for (size_t s = 0; s < chart_.series.size(); ++s) {
                const ChartSeries& series = chart_.series[s];
                // The values of a row follow the order of chart_.series, because chartRows pushes
                // one value per series in that order.
                const double value = rows_[r].values[s];
                const Coord x0 = xOf(0), x1 = xOf(value);
                if (series.style == ChartSeries::Style::Marker) {
                    // A marker is a 2-point wide upright stripe at the value, 85% of the slot
                    // high.
                    const Coord width = pointsToCoord(2);
                    const Coord height = static_cast<Coord>(static_cast<double>(slot) * 0.85);
                    items_.push_back(RectItem{{x1 - width / 2, slotTop + (slot - height) / 2, width, height},
                                              series.fill, false});
                    continue;
                }
                // The negative colour is used only when the series has one; bars always grow from
                // zero towards the value.
                const QColor fill = value < 0 && series.negativeFill ? *series.negativeFill : series.fill;
                items_.push_back(RectItem{{std::min(x0, x1), barTop, std::abs(x1 - x0), barHeight}, fill, false});
                barTop += barHeight;
            }
        }
    }

    void legend(Coord top) {
        const Coord line = metrics_.lineHeight(font_);
        Coord x = plot_.x;
        // Entries run left to right from the plot's left edge without wrapping: a square, a pad,
        // the caption and then four pads before the next entry.
        auto entry = [&](const QColor& colour, const QString& caption) {
            items_.push_back(RectItem{{x, top + (line - kLegendSquare) / 2, kLegendSquare, kLegendSquare}, colour, false});
            x += kLegendSquare + kPad;
            const Coord width = metrics_.width(caption, font_);
            text({x, top, width, line}, caption, font_, TextAlign::Left);
            x += width + 4 * kPad;
        };
        for (const ChartSeries& series : chart_.series) {
            entry(series.fill, series.caption);
            // A series with a negative colour and caption gets a second entry for it.
            if (series.negativeFill && !series.negativeCaption.isEmpty())
                entry(*series.negativeFill, series.negativeCaption);
        }
    }

    const BarChart& chart_;
    const std::vector<ChartRow>& rows_;
    Rect box_;
    TextMetrics& metrics_;
    FontSpec font_;
    Rect plot_;
    double low_ = 0, high_ = 1;
    std::vector<DrawItem> items_;
};

}  // namespace

std::vector<double> axisTicks(double low, double high) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (!std::isfinite(high - low)) return {low, high};  // beyond round steps: the ends alone
    // All-zero values would give a zero range and a logarithm of zero, so the range becomes 0 to
    // 1, with ticks every 0.2.
    if (high - low < 1e-9) high = low + 1;
    // The step is the first of 1, 2 or 5 times a power of ten that reaches a fifth of the range.
    // For low -3 and high 47: the range is 50, the rough step 10, the step 10, the first tick -10,
    // and the ticks run -10, 0 up to 50.
    const double rough = (high - low) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    std::vector<double> ticks;
    const double first = std::floor(low / step) * step;
    // The loop stops at the first tick reaching high (within a millionth of a step) or after
    // kMaxTicks + 1 ticks.
    for (int i = 0; i <= kMaxTicks && (ticks.empty() || ticks.back() < high - step / 1e6); ++i) {
        const double t = first + i * step;
        // Snapping sums that are nearly zero to exactly zero keeps the zero label from reading as
        // a tiny negative figure.
        ticks.push_back(std::abs(t) < step / 1e6 ? 0.0 : t);
    }
    // xOf divides by the range between the outer ticks, so at least two ticks are kept.
    if (ticks.size() < 2) ticks.push_back(ticks.back() + step);
    return ticks;
}

std::vector<ChartRow> chartRows(const BarChart& chart, DataPipeline& rows) {
    std::vector<ChartRow> out;
    // An inactive pipeline gives a chart with no rows: the axis and legend are still drawn.
    if (!rows.active()) return out;
    auto require = [&](const std::string& field) {
        if (!rows.hasField(field))
            throw ReportError("Element " + chart.name() + ": field " + field + " is not in pipeline " + rows.name());
    };
    // Every field is checked before any row is read, so a missing field fails with the element's
    // name.
    require(chart.categoryField);
    for (const ChartSeries& series : chart.series) require(series.field);
    const int at = rows.recordNumber();
    for (rows.first(); !rows.eof(); rows.next()) {
        ChartRow row;
        row.category = QString::fromStdString(rows.value(chart.categoryField).toString());
        for (const ChartSeries& series : chart.series) {
            const rtl::Variant value = rows.value(series.field);
            // Empty values and values that are not finite count as zero, so they cannot break the
            // axis range.
            const double number = value.isNullOrEmpty() ? 0.0 : value.toDouble();
            row.values.push_back(std::isfinite(number) ? number : 0.0);
        }
        out.push_back(std::move(row));
    }
    // Restores the record the band was printing, since the loop above left the cursor at the end.
    rows.moveTo(at);
    return out;
}

std::vector<DrawItem> drawBarChart(const BarChart& chart, const std::vector<ChartRow>& rows, const Rect& box,
                                   TextMetrics& metrics) {
    return Drawing(chart, rows, box, metrics).draw();
}

}  // namespace report

/*
 * Writes the charts sheet. It writes the header block, then a four-column table of the production
 * groups under the caption row. Two charts follow in column F: real against target yield, and the
 * kg variation with shortfalls coloured apart. Both charts take their categories and values from
 * the cells the table loop just wrote, so their ranges must match those rows.
 */
#include "workbook_charts.h"

#include <algorithm>

namespace yield_offal::workbook {

namespace {

constexpr xlsx::Rgb kRealColour = 0x2E75B6;
constexpr xlsx::Rgb kTargetColour = 0xF4B183;
constexpr xlsx::Rgb kGainColour = 0x70AD47;
constexpr xlsx::Rgb kShortfallColour = 0xC00000;  // below the target: the colour that catches the eye
constexpr int kChartColumn = 5;                   // F: right of the figures
constexpr int kChartRows = 20;                    // rows one chart covers, with a gap

const char* const kYieldFormat = "0.000\"%\"";
const char* const kKgFormat = "#,##0.000;-#,##0.000";

}  // namespace

void writeChartsSheet(xlsx::Worksheet& sheet, const std::vector<GroupFigures>& groups, const ReportHeader& header,
                      int language) {
    writeHeader(sheet, header, language);
    const xlsx::CellStyle caption{0, {}, true, 0xD7D7D7};
    const Texts* captions[] = {&texts::kGroup, &texts::kRealYield, &texts::kTargetYield, &texts::kVariationKg};
    qsizetype groupWidth = 0;
    for (int c = 0; c < 4; ++c) {
        sheet.setText(kCaptionRow, c, inLanguage(*captions[c], language), caption);
        sheet.setColumnWidth(c, 18);
    }
    int row = kCaptionRow + 1;
    for (const GroupFigures& g : groups) {
        sheet.setText(row, 0, g.group.toStdString());
        sheet.setNumber(row, 1, g.realYield, xlsx::CellStyle{0, kYieldFormat, false, {}});
        sheet.setNumber(row, 2, g.targetYield, xlsx::CellStyle{0, kYieldFormat, false, {}});
        sheet.setNumber(row, 3, g.variationKg, xlsx::CellStyle{0, kKgFormat, false, {}});
        groupWidth = std::max(groupWidth, g.group.size());
        ++row;
    }
    // The group column fits the longest name plus 2, kept within 18 to 60: a 25-character name
    // gives 27.
    sheet.setColumnWidth(0, std::clamp(static_cast<double>(groupWidth) + 2, 18.0, 60.0));
    sheet.freezeRows(kCaptionRow + 1);
    // With no groups, row - 1 equals kCaptionRow and the filter covers the captions alone; three
    // groups give rows 6 to 9.
    sheet.setAutoFilter({kCaptionRow, 0, std::max(kCaptionRow, row - 1), 3});
    // The charts' ranges need at least one data row, so an empty run keeps only the table.
    if (groups.empty()) return;

    const int first = kCaptionRow + 1, last = row - 1;
    const xlsx::CellRange categories{first, 0, last, 0};
    // Each series plots one column of rows first to last against the group names in column 0.
    auto series = [&](const Texts& name, int column, xlsx::Rgb colour) {
        xlsx::ChartSeries s;
        s.name = inLanguage(name, language);
        s.sheet = sheet.name();
        s.categories = categories;
        s.values = {first, column, last, column};
        s.colour = colour;
        return s;
    };

    xlsx::Chart yield;
    yield.title = inLanguage(texts::kYieldChart, language);
    yield.categoryAxisTitle = inLanguage(texts::kGroup, language);
    yield.valueAxisTitle = inLanguage(texts::kYieldAxis, language);
    yield.valueAxisFormat = "0\"%\"";
    yield.series = {series(texts::kRealYield, 1, kRealColour), series(texts::kTargetYield, 2, kTargetColour)};
    yield.column = kChartColumn;
    sheet.insertChart(std::move(yield));

    xlsx::Chart variation;
    variation.title = inLanguage(texts::kVariationChart, language);
    variation.categoryAxisTitle = inLanguage(texts::kGroup, language);
    variation.valueAxisTitle = inLanguage(texts::kVariationAxis, language);
    variation.valueAxisFormat = "#,##0";
    xlsx::ChartSeries kg = series(texts::kVariationKg, 3, kGainColour);
    // One entry per group, in row order; nullopt keeps the series colour, so zero variation shows
    // as a gain and only negative variation is red.
    for (const GroupFigures& g : groups)
        kg.pointColours.push_back(g.variationKg < 0 ? std::optional<xlsx::Rgb>(kShortfallColour) : std::nullopt);
    variation.series = {std::move(kg)};
    // The second chart starts kChartRows rows down, in the same column as the first.
    variation.row = kChartRows;
    variation.column = kChartColumn;
    sheet.insertChart(std::move(variation));
}

}  // namespace yield_offal::workbook

#pragma once
// Native spreadsheet charts of a worksheet: the chart's data stay in cells
// (ranges of a worksheet), so the spreadsheet program draws them, and a
// reader can change, filter or copy them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xlsx {

// Cells from first to last row and column, both included (from 0).
struct CellRange {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// Vertical or horizontal bars; several series stand side by side per category.
enum class ChartKind { Column, Bar };

// Colours as 0xRRGGBB.
using Rgb = uint32_t;

struct ChartSeries {
    std::string name;
    std::string sheet;  // the worksheet the two ranges are on
    CellRange categories, values;
    std::optional<Rgb> colour;
    // Colours of single points, by position in the range; unset keeps the
    // series' colour.
    std::vector<std::optional<Rgb>> pointColours;
};

struct Chart {
    ChartKind kind = ChartKind::Column;
    std::string title, categoryAxisTitle, valueAxisTitle;
    std::string valueAxisFormat;  // number format of the value axis; empty: the data's
    std::vector<ChartSeries> series;
    int row = 0, column = 0;               // cell of its top-left corner
    int widthPixels = 720, heightPixels = 360;
};

}  // namespace xlsx

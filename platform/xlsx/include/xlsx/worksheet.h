#pragma once
// One worksheet of the spreadsheet writer: cells of text, number or serial
// date, and column entries, held in memory until the workbook is saved.
//
// Rows and columns count from 0 (row 0 is the spreadsheet's row 1, column 0
// its column A). Cells may be written in any order; writing a cell again
// replaces it. Texts are kept once per distinct value, so the many repeated
// values of a report's rows cost little memory.
//
// Beside the cells a sheet carries what makes a table readable: cell styles
// (number format, bold, background), hidden rows, frozen header rows, an
// autofilter and native charts (chart.h).
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xlsx/chart.h"

namespace xlsx {

// Built-in number formats of the spreadsheet format that dates use.
inline constexpr int kFormatDate = 14;      // date without time
inline constexpr int kFormatTime = 20;      // time without date
inline constexpr int kFormatDateTime = 22;  // date and time

// Width of a column without an entry, in the spreadsheet's character units.
inline constexpr double kDefaultColumnWidth = 8.43;

// Limits of the xlsx format.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

enum class CellKind : uint8_t { Text, Number };

// How a cell looks. A format code ("#,##0.000") takes precedence over the
// built-in format index.
struct CellStyle {
    int builtinFormat = 0;
    std::string numberFormat;
    bool bold = false;
    std::optional<Rgb> fill;  // solid background
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Distinct styles a worksheet may use.
inline constexpr int kMaxStyles = 255;

struct CellValue {
    CellKind kind = CellKind::Text;
    std::string text;     // Text cells
    double number = 0.0;  // Number cells (serial dates included)
    int numberFormat = 0; // built-in format index; 0 is "General"
    CellStyle style;
};

class Worksheet {
public:
    explicit Worksheet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Cells. Throw xlsx::Error for a row or column outside the format.
    void setText(int row, int column, std::string_view text);
    void setNumber(int row, int column, double value, int numberFormat = 0);
    // Styled cells; throw xlsx::Error for a style past kMaxStyles.
    void setText(int row, int column, std::string_view text, const CellStyle& style);
    void setNumber(int row, int column, double value, const CellStyle& style);
    // A serial date (day 0 is 30/12/1899) with one of the date formats above.
    void setDate(int row, int column, double serial, int numberFormat) { setNumber(row, column, serial, numberFormat); }
    std::optional<CellValue> cell(int row, int column) const;

    // Column entries: created with the default width on first use.
    void addColumn(int column);
    double columnWidth(int column) const;  // the default width without an entry
    void setColumnWidth(int column, double width);
    const std::map<int, double>& columns() const { return columns_; }

    // Rows hidden as a user hides them: still there for formulas, left out
    // by filters' sums.
    void hideRow(int row);
    const std::set<int>& hiddenRows() const { return hiddenRows_; }

    // The first rows stay in view while the rest scrolls.
    void freezeRows(int rows);
    int frozenRows() const { return frozenRows_; }

    // Filter buttons on the first row of the range (one per sheet).
    void setAutoFilter(const CellRange& range);
    const std::optional<CellRange>& autoFilter() const { return autoFilter_; }

    // Printing: landscape paper, and all columns scaled onto the page width
    // (rows run on over as many pages as they need).
    void setLandscape(bool on) { landscape_ = on; }
    bool landscape() const { return landscape_; }
    void setFitToPageWidth(bool on) { fitToPageWidth_ = on; }
    bool fitToPageWidth() const { return fitToPageWidth_; }

    void insertChart(Chart chart);
    const std::vector<Chart>& charts() const { return charts_; }

    // Cells, columns, texts, styles, row and sheet settings go; the name stays.
    void clear();

    int rowCount() const { return static_cast<int>(rows_.size()); }

    // Stored form of a cell: 16 bytes, texts by index into the sheet's pool.
    struct StoredCell {
        double number;
        uint32_t text;
        uint16_t column;
        CellKind kind;
        uint8_t style;  // index into styles()
    };
    const std::vector<StoredCell>& row(int index) const { return rows_[static_cast<size_t>(index)]; }
    const std::string& text(uint32_t index) const { return texts_[index]; }
    // Style 0 is the default look.
    const std::vector<CellStyle>& styles() const { return styles_; }

private:
    friend class Workbook;
    void rename(std::string name) { name_ = std::move(name); }
    void put(int row, int column, StoredCell cell);
    uint32_t internText(std::string_view text);
    uint8_t styleIndex(const CellStyle& style);

    std::string name_;
    std::vector<std::vector<StoredCell>> rows_;  // each row sorted by column
    std::map<int, double> columns_;
    std::deque<std::string> texts_;  // deque: the index's views stay valid
    std::unordered_map<std::string_view, uint32_t> textIndex_;
    std::vector<CellStyle> styles_{CellStyle{}};
    std::set<int> hiddenRows_;
    int frozenRows_ = 0;
    std::optional<CellRange> autoFilter_;
    bool landscape_ = false, fitToPageWidth_ = false;
    std::vector<Chart> charts_;
};

}  // namespace xlsx

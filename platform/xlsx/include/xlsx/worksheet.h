#pragma once
// One worksheet of the spreadsheet writer: cells of text, number or serial
// date, and column entries, held in memory until the workbook is saved.
//
// Rows and columns count from 0 (row 0 is the spreadsheet's row 1, column 0
// its column A). Cells may be written in any order; writing a cell again
// replaces it. Texts are kept once per distinct value, so the many repeated
// values of a report's rows cost little memory.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

struct CellValue {
    CellKind kind = CellKind::Text;
    std::string text;     // Text cells
    double number = 0.0;  // Number cells (serial dates included)
    int numberFormat = 0; // built-in format index; 0 is "General"
};

class Worksheet {
public:
    explicit Worksheet(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Cells. Throw xlsx::Error for a row or column outside the format.
    void setText(int row, int column, std::string_view text);
    void setNumber(int row, int column, double value, int numberFormat = 0);
    // A serial date (day 0 is 30/12/1899) with one of the date formats above.
    void setDate(int row, int column, double serial, int numberFormat) { setNumber(row, column, serial, numberFormat); }
    std::optional<CellValue> cell(int row, int column) const;

    // Column entries: created with the default width on first use.
    void addColumn(int column);
    double columnWidth(int column) const;  // the default width without an entry
    void setColumnWidth(int column, double width);
    const std::map<int, double>& columns() const { return columns_; }

    // Cells, columns and texts go; the name stays.
    void clear();

    int rowCount() const { return static_cast<int>(rows_.size()); }

    // Stored form of a cell: 16 bytes, texts by index into the sheet's pool.
    struct StoredCell {
        double number;
        uint32_t text;
        uint16_t column;
        CellKind kind;
        uint8_t numberFormat;
    };
    const std::vector<StoredCell>& row(int index) const { return rows_[static_cast<size_t>(index)]; }
    const std::string& text(uint32_t index) const { return texts_[index]; }

private:
    friend class Workbook;
    void rename(std::string name) { name_ = std::move(name); }
    void put(int row, int column, StoredCell cell);
    uint32_t internText(std::string_view text);

    std::string name_;
    std::vector<std::vector<StoredCell>> rows_;  // each row sorted by column
    std::map<int, double> columns_;
    std::deque<std::string> texts_;  // deque: the index's views stay valid
    std::unordered_map<std::string_view, uint32_t> textIndex_;
};

}  // namespace xlsx

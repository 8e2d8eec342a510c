#pragma once
// One table of the report's workbook: columns that take the printed values of
// named fields, rows made from printed bands, and its writing with the
// report's header above it.
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/printed_band.h"
#include "workbook_texts.h"
#include "xlsx/worksheet.h"

namespace yield_offal::workbook {

// A column takes the value printed for any of its keys: a field of a data
// text or total, or the name of a label.
struct Column {
    Texts caption;
    std::vector<std::string_view> keys;
};

// The page header's texts, shown above every table.
struct ReportHeader {
    QString company, lines, from, to, parentOrder;
};

struct Cell {
    std::variant<double, std::string> value;
    xlsx::CellStyle style;
    qsizetype width = 0;  // characters, as printed
};

struct Row {
    std::vector<std::optional<Cell>> cells;
    bool hidden = false;
};

// Rows below the header block: the caption row is the spreadsheet's row 7.
inline constexpr int kCaptionRow = 6;

class Table {
public:
    explicit Table(std::vector<Column> columns) : columns_(std::move(columns)) {}

    // A row of the band's printed values. A number printed through a display
    // format is a numeric cell in that format; any other value is the text
    // as printed. Bold and background follow the element and the band's
    // shapes under it.
    Row& addRow(const report::PrintedBand& band);
    void setText(Row& row, size_t column, const std::string& text, bool bold);
    bool empty() const { return rows_.empty(); }
    const std::vector<Row>& rows() const { return rows_; }

    void write(xlsx::Worksheet& sheet, const ReportHeader& header, int language) const;

private:
    std::optional<size_t> columnOf(std::string_view key) const;

    std::vector<Column> columns_;
    std::vector<Row> rows_;
};

// The header block (title, company, lines, period, parent order) in rows 1
// to 5, and the sheet's printing set as the report's (landscape, columns fit
// the page width).
void writeHeader(xlsx::Worksheet& sheet, const ReportHeader& header, int language);

}  // namespace yield_offal::workbook

/*
 * Stores a worksheet's cells as one vector per row, sorted by column. Texts are interned in a
 * table and styles deduplicated into small indexes. Each setter checks the place, the format and
 * the value before handing a StoredCell to put. cell() builds a CellValue back from these tables.
 * clear resets the sheet to a single default style.
 */
#include <QString>
#include <algorithm>
#include <cmath>

#include "xlsx/workbook.h"

namespace xlsx {
namespace {

void checkPlace(int row, int column) {
    // Rows and columns are 0-based here; the message shows them 1-based.
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        throw Error("Cell outside the worksheet: row " + std::to_string(row + 1) + ", column " +
                    std::to_string(column + 1));
}

void checkColumn(int column) {
    if (column < 0 || column >= kMaxColumns)
        throw Error("Column outside the worksheet: " + std::to_string(column + 1));
}

void checkFormat(int numberFormat) {
    // Built-in formats only: indexes 0 to 49 exist in every workbook.
    if (numberFormat < 0 || numberFormat > 49)
        throw Error("Not a built-in number format: " + std::to_string(numberFormat));
}

}  // namespace

void Worksheet::setText(int row, int column, std::string_view text) {
    checkPlace(row, column);
    // Style index 0 is used without a lookup; clear keeps a default CellStyle at that index.
    put(row, column, {0.0, internText(text), static_cast<uint16_t>(column), CellKind::Text, 0});
}

void Worksheet::setNumber(int row, int column, double value, int numberFormat) {
    checkFormat(numberFormat);
    setNumber(row, column, value, CellStyle{numberFormat, {}, false, {}});
}

void Worksheet::setText(int row, int column, std::string_view text, const CellStyle& style) {
    checkPlace(row, column);
    put(row, column, {0.0, internText(text), static_cast<uint16_t>(column), CellKind::Text, styleIndex(style)});
}

void Worksheet::setNumber(int row, int column, double value, const CellStyle& style) {
    checkPlace(row, column);
    checkFormat(style.builtinFormat);
    // The format has no spelling for them: a spreadsheet program would call the file damaged.
    if (!std::isfinite(value))
        throw Error("Cell row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
                    ": a number that is not finite cannot be written");
    put(row, column, {value, 0, static_cast<uint16_t>(column), CellKind::Number, styleIndex(style)});
}

uint8_t Worksheet::styleIndex(const CellStyle& style) {
    const auto found = std::find(styles_.begin(), styles_.end(), style);
    // Equal styles share one index, found by a linear search of the styles seen so far.
    if (found != styles_.end()) return static_cast<uint8_t>(found - styles_.begin());
    if (styles_.size() > kMaxStyles)
        throw Error("Worksheet '" + name_ + "' uses more than " + std::to_string(kMaxStyles) + " cell styles");
    styles_.push_back(style);
    return static_cast<uint8_t>(styles_.size() - 1);
}

void Worksheet::hideRow(int row) {
    // Only the row is checked; column 0 is always in range.
    checkPlace(row, 0);
    hiddenRows_.insert(row);
}

void Worksheet::freezeRows(int rows) {
    // Rows is checked as a row position, so 0, meaning no frozen rows, is accepted.
    checkPlace(rows, 0);
    frozenRows_ = rows;
}

void Worksheet::setAutoFilter(const CellRange& range) {
    checkPlace(range.firstRow, range.firstColumn);
    checkPlace(range.lastRow, range.lastColumn);
    if (range.lastRow < range.firstRow || range.lastColumn < range.firstColumn)
        throw Error("Autofilter range ends before it starts");
    autoFilter_ = range;
}

void Worksheet::insertChart(Chart chart) {
    checkPlace(chart.row, chart.column);
    if (chart.series.empty()) throw Error("A chart needs at least one series: '" + chart.title + "'");
    charts_.push_back(std::move(chart));
}

void Worksheet::put(int row, int column, StoredCell cell) {
    // Growing to row + 1 leaves any skipped rows as empty vectors.
    if (static_cast<size_t>(row) >= rows_.size()) rows_.resize(static_cast<size_t>(row) + 1);
    std::vector<StoredCell>& cells = rows_[static_cast<size_t>(row)];
    // Rows are mostly written left to right: appending is the common case.
    if (cells.empty() || cells.back().column < column) {
        cells.push_back(cell);
        return;
    }
    // Binary search keeps each row sorted by column. With cells at columns 1 and 4, a put at 2 is
    // inserted between them, and a put at 4 replaces the existing cell.
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const StoredCell& c, int col) { return c.column < col; });
    if (at != cells.end() && at->column == column)
        *at = cell;
    else
        cells.insert(at, cell);
}

uint32_t Worksheet::internText(std::string_view text) {
    // A text already stored returns its index, so each distinct text is kept once.
    if (const auto found = textIndex_.find(text); found != textIndex_.end()) return found->second;
    const auto index = static_cast<uint32_t>(texts_.size());
    texts_.emplace_back(text);
    // The map key comes from the stored copy rather than the caller's text, which may not outlive
    // the call.
    textIndex_.emplace(texts_.back(), index);
    return index;
}

std::optional<CellValue> Worksheet::cell(int row, int column) const {
    // A row that is out of range or never written yields no value instead of throwing.
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return std::nullopt;
    const std::vector<StoredCell>& cells = rows_[static_cast<size_t>(row)];
    const auto at = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const StoredCell& c, int col) { return c.column < col; });
    if (at == cells.end() || at->column != column) return std::nullopt;
    CellValue value;
    value.kind = at->kind;
    value.style = styles_[at->style];
    if (at->kind == CellKind::Text) {
        value.text = texts_[at->text];
    } else {
        value.number = at->number;
        // Only number cells report a number format, taken from the style's built-in index; text
        // cells leave number and numberFormat at their defaults.
        value.numberFormat = value.style.builtinFormat;
    }
    return value;
}

void Worksheet::addColumn(int column) {
    checkColumn(column);
    // try_emplace keeps an existing width: after setColumnWidth(2, 20), addColumn(2) leaves 20.
    columns_.try_emplace(column, kDefaultColumnWidth);
}

double Worksheet::columnWidth(int column) const {
    const auto found = columns_.find(column);
    return found == columns_.end() ? kDefaultColumnWidth : found->second;
}

void Worksheet::setColumnWidth(int column, double width) {
    checkColumn(column);
    // The negated range test also refuses NaN, for which both comparisons are false.
    if (!(width >= 0 && width <= 255))
        throw Error("Column width outside 0 to 255: " + QString::number(width).toStdString());
    columns_[column] = width;
}

void Worksheet::clear() {
    rows_.clear();
    columns_.clear();
    textIndex_.clear();
    texts_.clear();
    // One default style is kept, so index 0 stays valid for cells written without a style.
    styles_.assign(1, CellStyle{});
    hiddenRows_.clear();
    frozenRows_ = 0;
    autoFilter_.reset();
    landscape_ = fitToPageWidth_ = false;
    charts_.clear();
}

}  // namespace xlsx

/*
 * Builds and writes the workbook's tables. addRow maps each printed value of a band to the first
 * column listing its field, or the element's name when the field is empty. It keeps the value's
 * boldness, the fill under it and its printed width. write puts the header block, the captions at
 * kCaptionRow and the rows beneath, sizes columns from the widest visible text, then freezes the
 * rows above the data and sets an autofilter. writeHeader is shared with the charts sheet.
 */
#include "workbook_table.h"

#include <algorithm>

namespace yield_offal::workbook {

namespace {

constexpr xlsx::Rgb kCaptionFill = 0xD7D7D7;  // the grey of the report's code box
constexpr double kMinWidth = 6, kMaxWidth = 60;

// The background under an element: the last visible shape of its band that
// covers the element's middle (shapes later in the design paint over earlier
// ones).
std::optional<xlsx::Rgb> fillUnder(const report::PrintedBand& band, const report::Element& element) {
    // Only the horizontal middle is tested; the shape's vertical extent is not.
    const report::Coord middle = element.box().x + element.box().width / 2;
    std::optional<xlsx::Rgb> fill;
    for (const report::Shape* shape : band.shapes)
        if (shape->box().x <= middle && middle <= shape->box().right() && shape->fill() != Qt::white)
            fill = static_cast<xlsx::Rgb>(shape->fill().rgb() & 0xFFFFFF);
    return fill;
}

}  // namespace

std::optional<size_t> Table::columnOf(std::string_view key) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (std::find(columns_[i].keys.begin(), columns_[i].keys.end(), key) != columns_[i].keys.end()) return i;
    return std::nullopt;
}

Row& Table::addRow(const report::PrintedBand& band) {
    Row& row = rows_.emplace_back();
    // Cells match the columns one to one, so a column index is always in range; unmatched columns
    // stay empty.
    row.cells.resize(columns_.size());
    row.hidden = !band.visible;
    for (const report::PrintedValue& printed : band.values) {
        const std::optional<size_t> column =
            columnOf(printed.field.empty() ? std::string_view(printed.element->name()) : printed.field);
        if (!column || printed.value.isNullOrEmpty()) continue;
        Cell cell;
        cell.style.bold = printed.element->font().bold;
        cell.style.fill = fillUnder(band, *printed.element);
        cell.width = printed.text.size();
        const std::string code = numberFormatCode(printed.displayFormat);
        // A number takes a numeric cell only with a mapped format; with an unmapped one it stays
        // the printed text.
        if (printed.value.isNumeric() && !code.empty()) {
            cell.value = printed.value.toDouble();
            cell.style.numberFormat = code;
        } else {
            cell.value = printed.text.toStdString();
        }
        row.cells[*column] = std::move(cell);
    }
    return row;
}

void Table::setText(Row& row, size_t column, const std::string& text, bool bold) {
    Cell cell;
    cell.value = text;
    cell.style.bold = bold;
    cell.width = QString::fromStdString(text).size();
    // at throws when column is past the table's columns.
    row.cells.at(column) = std::move(cell);
}

void writeHeader(xlsx::Worksheet& sheet, const ReportHeader& header, int language) {
    // Printed as the report is: landscape, every column on the page.
    sheet.setLandscape(true);
    sheet.setFitToPageWidth(true);
    sheet.setText(0, 0, inLanguage(texts::kTitle, language), xlsx::CellStyle{0, {}, true, {}});
    const std::pair<const Texts*, QString> lines[] = {
        {&texts::kCompany, header.company},
        {&texts::kLines, header.lines},
        {&texts::kPeriod, header.from + ' ' + inLanguage(texts::kPeriodTo, language) + ' ' + header.to},
        {&texts::kParentOrder, header.parentOrder},
    };
    // One cell per line: the text runs on over the empty cells beside it,
    // whatever the widths of the table's columns.
    int row = 1;
    // Lines go to rows 1 to 4 after the title at 0, leaving row 5 empty above the captions at
    // kCaptionRow.
    for (const auto& [caption, text] : lines)
        sheet.setText(row++, 0, std::string(inLanguage(*caption, language)) + ' ' + text.toStdString());
}

void Table::write(xlsx::Worksheet& sheet, const ReportHeader& header, int language) const {
    writeHeader(sheet, header, language);
    const xlsx::CellStyle captionStyle{0, {}, true, kCaptionFill};
    std::vector<qsizetype> widths(columns_.size());
    for (size_t c = 0; c < columns_.size(); ++c) {
        const QString caption = QString::fromUtf8(inLanguage(columns_[c].caption, language));
        sheet.setText(kCaptionRow, static_cast<int>(c), caption.toStdString(), captionStyle);
        widths[c] = caption.size();
    }
    int r = kCaptionRow + 1;
    for (const Row& row : rows_) {
        for (size_t c = 0; c < row.cells.size(); ++c) {
            if (!row.cells[c]) continue;
            const Cell& cell = *row.cells[c];
            if (const double* number = std::get_if<double>(&cell.value))
                sheet.setNumber(r, static_cast<int>(c), *number, cell.style);
            else
                sheet.setText(r, static_cast<int>(c), std::get<std::string>(cell.value), cell.style);
            // Bold letters are about a sixth wider.
            if (!row.hidden) widths[c] = std::max(widths[c], cell.style.bold ? cell.width * 7 / 6 + 1 : cell.width);
        }
        if (row.hidden) sheet.hideRow(r);
        ++r;
    }
    for (size_t c = 0; c < columns_.size(); ++c)
        sheet.setColumnWidth(static_cast<int>(c), std::clamp(static_cast<double>(widths[c]) + 2, kMinWidth, kMaxWidth));
    sheet.freezeRows(kCaptionRow + 1);
    // With no rows, r - 1 is kCaptionRow, so the filter spans only the caption row.
    sheet.setAutoFilter({kCaptionRow, 0, std::max(kCaptionRow, r - 1), static_cast<int>(columns_.size()) - 1});
}

}  // namespace yield_offal::workbook

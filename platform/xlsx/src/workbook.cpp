/*
 * Keeps a workbook's worksheets in order, starting with one sheet named "Sheet1". New sheets get
 * the first free "SheetN" name. Renames must pass the spreadsheet naming rules and may not clash,
 * ignoring case, with another sheet's name. save needs a stored file name and hands it to saveAs.
 */
#include "xlsx/workbook.h"

#include <QString>

#include "cell_text.h"

namespace xlsx {
namespace {

constexpr int kMaxSheetNameLength = 31;

void checkSheetName(const std::string& name) {
    // The length is counted in UTF-16 code units of the decoded text, not in bytes.
    const QString text = QString::fromStdString(name);
    if (text.isEmpty() || text.size() > kMaxSheetNameLength)
        throw Error("Worksheet name must have 1 to 31 characters: '" + name + "'");
    // Decoding replaces invalid UTF-8 with U+FFFD, so re-encoding gives different bytes exactly
    // when the input was not valid.
    if (text.toStdString() != name) throw Error("Worksheet name is not valid UTF-8: '" + name + "'");
    for (const QChar c : text) {
        // Testing below 0x20 also refuses tab, line feed and carriage return, which xmlCannotHold
        // lets through.
        if (c.unicode() < 0x20 || xmlCannotHold(c.unicode()))
            throw Error("Worksheet name holds a control character: '" + name + "'");
        if (QStringLiteral("/\\[]:*?").contains(c))
            throw Error("Worksheet name holds a character not allowed (/ \\ [ ] : * ?): '" + name + "'");
    }
    if (text.startsWith('\'') || text.endsWith('\''))
        throw Error("Worksheet name starts or ends with an apostrophe: '" + name + "'");
}

}  // namespace

Workbook::Workbook() { sheets_.push_back(std::make_unique<Worksheet>("Sheet1")); }

Worksheet& Workbook::sheet(int index) {
    // The non-const overload reuses the const one, so the range check lives in one place.
    return const_cast<Worksheet&>(static_cast<const Workbook&>(*this).sheet(index));
}

const Worksheet& Workbook::sheet(int index) const {
    if (index < 0 || index >= sheetCount())
        throw Error("No worksheet " + std::to_string(index) + " in a workbook of " + std::to_string(sheetCount()));
    return *sheets_[static_cast<size_t>(index)];
}

Worksheet& Workbook::addSheet() {
    // Counting starts after the sheet count and skips taken names: with Sheet1 and Sheet3, number
    // starts at 3, which is taken, so the new sheet is "Sheet4".
    int number = sheetCount() + 1;
    while (nameTaken("Sheet" + std::to_string(number), -1)) ++number;
    sheets_.push_back(std::make_unique<Worksheet>("Sheet" + std::to_string(number)));
    return *sheets_.back();
}

void Workbook::renameSheet(int index, const std::string& name) {
    Worksheet& target = sheet(index);
    checkSheetName(name);
    // Passing index as the exception lets a sheet be renamed to its own name in a different case.
    if (nameTaken(name, index)) throw Error("Worksheet name already in use: '" + name + "'");
    target.rename(name);
}

bool Workbook::nameTaken(const std::string& name, int except) const {
    const QString wanted = QString::fromStdString(name);
    for (int i = 0; i < sheetCount(); ++i)
        if (i != except && QString::fromStdString(sheets_[static_cast<size_t>(i)]->name())
                                   .compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Workbook::save() const {
    if (fileName_.empty()) throw Error("No file name to save the workbook to");
    saveAs(fileName_);
}

}  // namespace xlsx

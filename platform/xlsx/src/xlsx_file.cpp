// Writing a workbook through libxlsxwriter. The library streams each
// worksheet row by row (constant-memory mode), so saving adds little to the
// memory the cells already take; rows are kept in order for it.
#include <xlsxwriter.h>

#include <array>
#include <optional>

#include "cell_text.h"
#include "rtl/exceptions.h"
#include "rtl/file_replacement.h"
#include "c_locale_scope.h"
#include "xlsx/workbook.h"

namespace xlsx {
namespace {

void check(lxw_error result, const std::string& what) {
    if (result != LXW_NO_ERROR) throw Error(what + ": " + lxw_strerror(result));
}

// Number formats by built-in index, created once per file.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}
    lxw_format* of(int index) {
        if (index == 0) return nullptr;
        lxw_format*& format = formats_[static_cast<size_t>(index)];
        if (!format) {
            format = workbook_add_format(book_);
            format_set_num_format_index(format, static_cast<uint8_t>(index));
        }
        return format;
    }

private:
    lxw_workbook* book_;
    std::array<lxw_format*, 50> formats_{};
};

void writeSheet(lxw_workbook* book, const Worksheet& sheet, Formats& formats) {
    lxw_worksheet* out = workbook_add_worksheet(book, sheet.name().c_str());
    if (!out) throw Error("Cannot add the worksheet '" + sheet.name() + "'");
    for (const auto& [column, width] : sheet.columns()) {
        const auto col = static_cast<lxw_col_t>(column);
        check(worksheet_set_column(out, col, col, width, nullptr), "Worksheet '" + sheet.name() + "'");
    }
    for (int r = 0; r < sheet.rowCount(); ++r) {
        for (const Worksheet::StoredCell& cell : sheet.row(r)) {
            const auto row = static_cast<lxw_row_t>(r);
            const lxw_error result =
                cell.kind == CellKind::Text
                    ? worksheet_write_string(out, row, cell.column, cellText(sheet.text(cell.text)).c_str(), nullptr)
                    : worksheet_write_number(out, row, cell.column, cell.number, formats.of(cell.numberFormat));
            check(result, "Worksheet '" + sheet.name() + "', row " + std::to_string(r + 1) + ", column " +
                              std::to_string(cell.column + 1));
        }
    }
}

// The file rule's refusals as this writer's errors.
template <class Step>
void asWriterError(Step step) {
    try {
        step();
    } catch (const rtl::Exception& refused) {
        throw Error(refused.what());
    }
}

}  // namespace

void Workbook::saveAs(const std::string& path) const {
    std::optional<rtl::FileReplacement> replacement;
    asWriterError([&] { replacement.emplace(path); });
    const std::string& temporaryName = replacement->temporaryPath();

    const CLocaleScope cLocale;  // the numbers every lxw_ call below writes
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(temporaryName.c_str(), &options);
    if (!book) throw Error("Cannot start the workbook " + path);
    try {
        if (created_ != 0) {
            lxw_doc_properties properties{};
            properties.created = static_cast<time_t>(created_);
            check(workbook_set_properties(book, &properties), "Workbook properties");
        }
        Formats formats(book);
        for (const auto& sheet : sheets_) writeSheet(book, *sheet, formats);
    } catch (...) {
        workbook_close(book);
        throw;
    }
    check(workbook_close(book), "Cannot write the workbook " + path);
    asWriterError([&] { replacement->commit(); });
}

}  // namespace xlsx

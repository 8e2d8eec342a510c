// Writing a workbook through libxlsxwriter. The library streams each
// worksheet row by row (constant-memory mode), so saving adds little to the
// memory the cells already take; rows are kept in order for it.
#include <xlsxwriter.h>

#include <optional>

#include "c_locale_scope.h"
#include "rtl/exceptions.h"
#include "rtl/file_replacement.h"
#include "sheet_writer.h"
#include "xlsx/workbook.h"

namespace xlsx {
namespace {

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
        for (const auto& sheet : sheets_) writeSheet(book, *sheet);
    } catch (...) {
        workbook_close(book);
        throw;
    }
    check(workbook_close(book), "Cannot write the workbook " + path);
    asWriterError([&] { replacement->commit(); });
}

}  // namespace xlsx

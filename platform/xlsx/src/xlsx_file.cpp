// Writing a workbook through libxlsxwriter. The library streams each
// worksheet row by row (constant-memory mode), so saving adds little to the
// memory the cells already take; rows are kept in order for it.
#include <sys/stat.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <array>
#include <cstdio>
#include <cstring>

#include "cell_text.h"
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

// Permissions a new file would get: what the process's umask lets through.
QFile::Permissions defaultPermissions() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFile::Permissions p;
    if (mode & S_IRUSR) p |= QFile::ReadOwner | QFile::ReadUser;
    if (mode & S_IWUSR) p |= QFile::WriteOwner | QFile::WriteUser;
    if (mode & S_IRGRP) p |= QFile::ReadGroup;
    if (mode & S_IWGRP) p |= QFile::WriteGroup;
    if (mode & S_IROTH) p |= QFile::ReadOther;
    if (mode & S_IWOTH) p |= QFile::WriteOther;
    return p;
}

}  // namespace

void Workbook::saveAs(const std::string& path) const {
    const QString target = QString::fromStdString(path);
    const QFileInfo info(target);
    if (info.isDir()) throw Error("Cannot write " + path + ": it is a folder");
    // The temporary file beside the target: same file system, so the final
    // move is a rename that either happens whole or not at all.
    QTemporaryFile temporary(info.absoluteDir().filePath(info.fileName() + ".XXXXXX.tmp"));
    if (!temporary.open())
        throw Error("Cannot create a file in the folder " + QDir::toNativeSeparators(info.absolutePath()).toStdString() +
                    ": " + temporary.errorString().toStdString());
    temporary.close();
    const std::string temporaryName = QFile::encodeName(temporary.fileName()).toStdString();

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

    temporary.setPermissions(info.exists() ? QFile::permissions(target) : defaultPermissions());
    if (std::rename(temporaryName.c_str(), QFile::encodeName(target).constData()) != 0)
        throw Error("Cannot replace " + path + ": " + std::strerror(errno));
    temporary.setAutoRemove(false);  // it is the target now
}

}  // namespace xlsx

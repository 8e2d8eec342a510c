// Writing a workbook through libxlsxwriter. The library streams each
// worksheet row by row (constant-memory mode), so saving adds little to the
// memory the cells already take; rows are kept in order for it.
#include <sys/stat.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <cstring>

#include "sheet_writer.h"
#include "xlsx/workbook.h"

namespace xlsx {
namespace {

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
        for (const auto& sheet : sheets_) writeSheet(book, *sheet);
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

#include "workbook_output.h"

#include <QFileInfo>

#include "yield_offal/report_workbook.h"

void writeReportWorkbook(const std::vector<report::PrintedBand>& printed, int language, const QString& path,
                         const QString& databasePath) {
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        throw xlsx::Error("Cannot write " + path.toStdString() + ": it is not a regular file");
    if (target.exists() && target.canonicalFilePath() == QFileInfo(databasePath).canonicalFilePath())
        throw xlsx::Error("Cannot write " + path.toStdString() + ": it is the database");
    yield_offal::reportWorkbook(printed, language).saveAs(path.toStdString());
}

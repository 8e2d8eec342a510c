/*
 * Builds the run's workbook from the recorded bands and saves it to path.
 */
#include "workbook_output.h"

#include "yield_offal/report_workbook.h"

void writeReportWorkbook(const std::vector<report::PrintedBand>& printed, int language, const QString& path) {
    yield_offal::reportWorkbook(printed, language).saveAs(path.toStdString());
}

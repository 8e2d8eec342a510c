#pragma once
// --xlsx: the workbook of the run the command just made.
#include <QString>
#include <vector>

#include "report/printed_band.h"

// Writes the report's workbook (yield_offal/report_workbook.h) to path, by the
// rule of every file written: an existing file is replaced only once the new
// one is complete, and only when it is a regular file other than the open
// database. Throws xlsx::Error.
void writeReportWorkbook(const std::vector<report::PrintedBand>& printed, int language, const QString& path);

#pragma once
// Checks of offal-report's option values, each made whole before the report
// runs: a value the command cannot use is a wrong command line, never an
// error half-way through the run.
#include <QString>
#include <optional>

#include "rtl/datetime.h"

// Exactly YYYY-MM-DD with ASCII digits, a day of the years 1 to 9999; none
// otherwise (a sign, a year 0, 31 February).
std::optional<rtl::DateTime> commandLineDate(const QString& text);

// Why the report may not be written to path (a folder, a FIFO, the open
// database or its journal), or an empty text. Asked once the database is
// open, so that any spelling of its name is recognised.
QString refusedOutputFile(const QString& path);

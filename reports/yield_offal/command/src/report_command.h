#pragma once
// The work of offal-report once its command line is read.
#include <QTextStream>

#include "report_options.h"

constexpr int kExitUsage = 2;
constexpr int kExitDatabase = 3;
constexpr int kExitRefused = 4;  // the report form showed a warning
constexpr int kExitError = 5;

// Needs a QApplication. Prints progress to err while pages are produced (one
// line updated in place when err is a terminal, a line per page otherwise)
// and the written file and its page count to out.
int runReportCommand(const ReportOptions& options, QTextStream& out, QTextStream& err, bool errIsTerminal);

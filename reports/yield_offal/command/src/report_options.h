#pragma once
// Command line of offal-report, the headless offal-yield report.
#include <QString>
#include <QStringList>
#include <optional>

#include "report_month.h"
#include "rtl/datetime.h"

struct ReportOptions {
    enum class Output { None, Pdf, Printer };
    QString databasePath;
    rtl::DateTime from, to;
    std::optional<MonthChoice> month;  // replaces from and to; "last" is resolved on the database
    std::optional<int> company;  // entry of the company box; unset: the session's company
    QStringList lines;           // production-line codes, one memo line each
    double parentOrder = 0;      // 0: all parent orders
    bool orderByName = false;    // product order: false by code, true by description
    int language = 1;            // 1 Portuguese, 2 Spanish, 3 English
    QString user;                // database user; empty: the session's default
    QString locale;              // Qt locale giving the number separators; empty: the user's locale
    Output output = Output::None;
    QString pdfPath;
    QString xlsxPath;  // the report's figures as a workbook too; empty: none
    bool charts = false;  // a page of charts after the last page
};

struct ParsedReportOptions {
    std::optional<ReportOptions> options;
    QString error;      // set when the command line is wrong
    bool help = false;  // --help was asked for
};

// arguments[0] is the program name.
ParsedReportOptions parseReportOptions(const QStringList& arguments);
QString reportUsage();

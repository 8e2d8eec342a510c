/*
 * Reads offal-report's command line into ReportOptions in one left-to-right pass, then checks how
 * the options combine. Reader holds the argument list, the cursor and the first error. Each of its
 * methods consumes the option's value at the next position and leaves the cursor on it, so the
 * loop's increment moves on to the next option. The first bad argument ends the pass, and its
 * message becomes the parse error.
 */
#include "report_options.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include "option_checks.h"

QString reportUsage() {
    return QStringLiteral(
        "usage: offal-report --db FILE (--from YYYY-MM-DD --to YYYY-MM-DD | --month YYYY-MM|last)\n"
        "                    [--company N] [--lines 10,11,...] [--parent-order N] [--order code|name]\n"
        "                    [--language 1|2|3] [--user NAME] [--locale NAME]\n"
        "                    [--pdf FILE | --print] [--xlsx FILE] [--charts]\n"
        "Produces the offal-yield report (Rendimento Miudos, PCP012) without a window.\n"
        "  --db            the ERP database file\n"
        "  --from, --to    the period, whole days\n"
        "  --month         the period is that calendar month; last: the month of the latest\n"
        "                  slaughter day in the database\n"
        "  --company       company code chosen in the company box (default: the session's company)\n"
        "  --lines         production-line codes, comma-separated (default: all lines)\n"
        "  --parent-order  parent production order (default 0: all)\n"
        "  --order         products by code (default) or by name\n"
        "  --language      1 Portuguese (default), 2 Spanish, 3 English\n"
        "  --user          database user of the session (default VORLA)\n"
        "  --locale        number separators of this locale, e.g. pt_BR (default: the user's locale)\n"
        "  --pdf FILE      write the report to a PDF file\n"
        "  --print         send the report to the default printer\n"
        "  --xlsx FILE     write the report's figures and charts to a workbook (same run)\n"
        "  --charts        add a page of charts after the last page of the PDF or printout\n"
        "Exit status: 0 done, 2 wrong command line or an output file that may not be written,\n"
        "3 database not opened, 4 the report form refused the parameters (its warning is printed),\n"
        "5 any other error.\n");
}

namespace {

// The cursor starts at 1 because arguments[0] is the program name; error holds the message of the
// method that failed.
struct Reader {
    const QStringList& arguments;
    qsizetype i = 1;
    QString error;

    // An empty text is no value: no option can use one (an empty file name
    // would only fail once the report has run).
    bool value(QString& out) {
        // A following option counts as a missing value, so in "--db --month last" the --db check
        // sees "--month" and fails; a value with one hyphen, such as "-x", is still taken.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty() || arguments[i + 1].startsWith("--")) {
            error = arguments[i] + " needs a value";
            return false;
        }
        out = arguments[++i];
        return true;
    }

    bool date(rtl::DateTime& out) {
        QString text;
        if (!value(text)) return false;
        const std::optional<rtl::DateTime> d = commandLineDate(text);
        if (!d) {
            error = arguments[i - 1] + " needs a date YYYY-MM-DD, not " + text;
            return false;
        }
        out = *d;
        return true;
    }

    bool number(double& out, double min, double max) {
        QString text;
        if (!value(text)) return false;
        bool ok = false;
        // The text is parsed as a whole integer, so "1.5" fails. The bounds are doubles so that
        // parentOrder, a double, can take codes of up to nine digits.
        const long long n = text.toLongLong(&ok);
        if (!ok || n < min || n > max) {
            error = arguments[i - 1] + " needs a whole number from " + QString::number(min, 'f', 0) + " to " +
                    QString::number(max, 'f', 0) + ", not " + text;
            return false;
        }
        out = static_cast<double>(n);
        return true;
    }

    // A locale Qt knows by name; it needs none installed on the machine.
    bool locale(QString& out) {
        if (!value(out)) return false;
        // Qt falls back to the C locale for a name it does not know, so a C result means an
        // unknown name unless "C" itself was asked for.
        if (QLocale(out).language() == QLocale::C && out != "C") {
            error = "--locale needs a locale name such as pt_BR, not " + out;
            return false;
        }
        return true;
    }

    bool month(std::optional<MonthChoice>& out) {
        QString text;
        if (!value(text)) return false;
        out = parseMonth(text);
        if (!out) error = "--month needs a month YYYY-MM or last, not " + text;
        return out.has_value();
    }

    bool lines(QStringList& out) {
        QString text;
        if (!value(text)) return false;
        // Each comma-separated piece must be one to nine digits with optional blanks around it. So
        // "10, 11" gives 10 and 11, while "10,,11" or a trailing comma is refused; repeated codes
        // are kept.
        static const QRegularExpression code("^\\s*\\d{1,9}\\s*$");
        out.clear();
        for (const QString& part : text.split(',')) {
            if (!code.match(part).hasMatch()) {
                error = "--lines needs production-line codes separated by commas, not " + text;
                return false;
            }
            out << part.trimmed();
        }
        return true;
    }
};

// Nine nines: the largest code with at most nine digits, the same limit as the line codes above.
constexpr double kMaxCode = 999999999;

}  // namespace

ParsedReportOptions parseReportOptions(const QStringList& arguments) {
    ParsedReportOptions parsed;
    ReportOptions options;
    Reader in{arguments, 1, {}};
    bool from = false, to = false, pdf = false, print = false, xlsx = false;
    for (; in.i < arguments.size(); ++in.i) {
        const QString& arg = arguments[in.i];
        // Options without a value (--print, --charts) leave ok true.
        bool ok = true;
        double number = 0;
        // Returns before any later check, so --help wins even on an incomplete command line, as
        // long as no argument before it was already refused.
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            return parsed;
        } else if (arg == "--db") {
            ok = in.value(options.databasePath);
        } else if (arg == "--from") {
            // The flags record that --from and --to were given and valid; the checks after the
            // loop use these flags, not the dates.
            ok = from = in.date(options.from);
        } else if (arg == "--to") {
            ok = to = in.date(options.to);
        } else if (arg == "--month") {
            ok = in.month(options.month);
        } else if (arg == "--company") {
            ok = in.number(number, 0, 9999);
            // The value is written before ok is looked at, but a failure returns at once, so a
            // refused value never reaches the caller.
            options.company = static_cast<int>(number);
        } else if (arg == "--lines") {
            ok = in.lines(options.lines);
        } else if (arg == "--parent-order") {
            ok = in.number(options.parentOrder, 0, kMaxCode);
        } else if (arg == "--order") {
            QString order;
            ok = in.value(order);
            if (ok && order != "code" && order != "name") {
                in.error = "--order needs code or name, not " + order;
                ok = false;
            }
            options.orderByName = order == "name";
        } else if (arg == "--language") {
            ok = in.number(number, 1, 3);
            options.language = static_cast<int>(number);
        } else if (arg == "--user") {
            ok = in.value(options.user);
        } else if (arg == "--locale") {
            ok = in.locale(options.locale);
        } else if (arg == "--pdf") {
            ok = pdf = in.value(options.pdfPath);
            // Output follows whichever of --pdf and --print comes last, while both flags stay set,
            // so giving both is refused after the loop.
            options.output = ReportOptions::Output::Pdf;
        } else if (arg == "--print") {
            print = true;
            options.output = ReportOptions::Output::Printer;
        } else if (arg == "--xlsx") {
            ok = xlsx = in.value(options.xlsxPath);
        } else if (arg == "--charts") {
            options.charts = true;
        } else {
            in.error = "unknown argument: " + arg;
            ok = false;
        }
        if (!ok) {
            parsed.error = in.error;
            return parsed;
        }
    }
    // The rules are checked in this order and only the first failure is reported. A command line
    // with --db, a valid period, --xlsx FILE and --charts passes every rule but the last, since
    // --charts needs --pdf or --print.
    if (options.databasePath.isEmpty()) parsed.error = "--db FILE is required";
    else if (options.month && (from || to)) parsed.error = "give either --month or --from and --to";
    else if (!options.month && (!from || !to)) parsed.error = "--from and --to (or --month) are required";
    else if (pdf && print) parsed.error = "give one of --pdf FILE and --print";
    else if (!pdf && !print && !xlsx) parsed.error = "give --pdf FILE, --print or --xlsx FILE";
    else if (options.charts && !pdf && !print) parsed.error = "--charts needs --pdf FILE or --print";
    // Options are returned only when there is no error; a help request returns neither options nor
    // an error.
    if (parsed.error.isEmpty()) parsed.options = options;
    return parsed;
}

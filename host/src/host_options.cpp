#include "host_options.h"

QString hostUsage() {
    return QStringLiteral(
        "usage: offal-host [--gui | --batch] --module PATH [--db FILE] [--language N] [--company N] [--modeless]\n"
        "                  [--grab FILE]\n"
        "  --gui          main window with a menu that opens the report (default)\n"
        "  --batch        no window of its own: calls the entry points in order and exits;\n"
        "                 a modal report window is closed as soon as it has shown\n"
        "  --module       path of the report module library\n"
        "  --db           the ERP database file (default offal-sample.db in the current directory),\n"
        "                 or odbc:DSN=NAME;UID=USER for the plant's database through ODBC\n"
        "                 (password in the environment variable OFFAL_DB_PASSWORD)\n"
        "  --language     interface language: 1 Portuguese (default), 2 Spanish, 3 English\n"
        "  --company      the session's current company (default 1)\n"
        "  --modeless     open the report modeless instead of modal\n"
        "  --grab FILE    with --batch: open the report modeless and save a PNG picture of its\n"
        "                 window in FILE\n");
}

namespace {

// The value after an option; false with the error set when there is none.
bool takeValue(const QStringList& arguments, qsizetype& i, const char* what, QString& value, QString& error) {
    if (++i >= arguments.size()) {
        error = arguments[i - 1] + " needs " + what;
        return false;
    }
    value = arguments[i];
    return true;
}

bool takeNumber(const QStringList& arguments, qsizetype& i, int& number, QString& error) {
    QString text;
    if (!takeValue(arguments, i, "a number", text, error)) return false;
    bool ok = false;
    number = text.toInt(&ok);
    if (!ok) error = arguments[i - 1] + " needs a number, not " + text;
    return ok;
}

}  // namespace

ParsedOptions parseHostOptions(const QStringList& arguments) {
    ParsedOptions parsed;
    HostOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (arg == "--gui") {
            options.mode = HostOptions::Mode::Gui;
        } else if (arg == "--batch") {
            options.mode = HostOptions::Mode::Batch;
        } else if (arg == "--modeless") {
            options.modal = false;
        } else if (arg == "--grab") {
            ok = takeValue(arguments, i, "a file", options.grabPath, parsed.error);
            options.modal = false;
        } else if (arg == "--module") {
            ok = takeValue(arguments, i, "a path", options.modulePath, parsed.error);
        } else if (arg == "--db") {
            ok = takeValue(arguments, i, "a file", options.databasePath, parsed.error);
        } else if (arg == "--language") {
            ok = takeNumber(arguments, i, options.language, parsed.error);
        } else if (arg == "--company") {
            ok = takeNumber(arguments, i, options.company, parsed.error);
        } else {
            parsed.error = "unknown argument: " + arg;
            ok = false;
        }
        if (!ok) return parsed;
    }
    if (options.modulePath.isEmpty()) {
        parsed.error = "--module PATH is required";
        return parsed;
    }
    parsed.options = options;
    return parsed;
}

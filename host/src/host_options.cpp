#include "host_options.h"

QString hostUsage() {
    return QStringLiteral(
        "usage: offal-host [--gui | --batch] --module PATH [--modeless]\n"
        "  --gui        main window with a menu that opens the report (default)\n"
        "  --batch      no window of its own: calls the entry points in order and exits\n"
        "  --module     path of the report module library\n"
        "  --modeless   open the report modeless instead of modal\n");
}

ParsedOptions parseHostOptions(const QStringList& arguments) {
    ParsedOptions parsed;
    HostOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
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
        } else if (arg == "--module") {
            if (++i >= arguments.size()) {
                parsed.error = "--module needs a path";
                return parsed;
            }
            options.modulePath = arguments[i];
        } else {
            parsed.error = "unknown argument: " + arg;
            return parsed;
        }
    }
    if (options.modulePath.isEmpty()) {
        parsed.error = "--module PATH is required";
        return parsed;
    }
    parsed.options = options;
    return parsed;
}

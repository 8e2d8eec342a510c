// offal-report: the offal-yield report without a window, for plants that
// schedule or mail it. It opens a database session as the host does, loads
// the module's lifecycle in this process, opens the real report form
// offscreen, fills its controls from the command line and produces the report
// through the form's own run, on the PDF device or on the printer. Each
// warning of the form ends the command with its text and a non-zero status.
#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <unistd.h>

#include "report_command.h"
#include "report_options.h"
#include "ui/offscreen_messages.h"

namespace {

// The command never shows a window: without a display (and without a choice
// of the caller) Qt's offscreen platform stands in for one.
void chooseHeadlessPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout), err(stderr);
    ParsedReportOptions parsed;
    try {
        parsed = parseReportOptions(arguments);
    } catch (const std::exception& e) {
        parsed.error = QString::fromUtf8(e.what());
    }
    if (parsed.help) {
        out << reportUsage();
        return 0;
    }
    if (!parsed.options) {
        err << "offal-report: " << parsed.error << "\n" << reportUsage();
        return kExitUsage;
    }
    chooseHeadlessPlatform();
    ui::dropOffscreenPlatformNoise();
    QApplication app(argc, argv);
    try {
        return runReportCommand(*parsed.options, out, err, isatty(fileno(stderr)) == 1);
    } catch (const std::exception& e) {
        err << "offal-report: " << QString::fromUtf8(e.what()) << Qt::endl;
        return kExitError;
    }
}

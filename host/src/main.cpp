// Host application: plays the product line's host for the report module. It
// opens its own connection to the ERP database, writes its connection
// parameters into the session table, hands the module its connection
// (DBSync), opens the report and releases the module (LibExit) before it
// closes its connection and unloads the library.
#include <QApplication>
#include <QTextStream>
#include <QWidget>

#include "host_options.h"
#include "host/host_session.h"
#include "host_window.h"
#include "modal_closer.h"
#include "module_loader.h"
#include "ui/offscreen_messages.h"

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// Before each DBSync the host writes its parameters again: DBSync consumes them.
bool attachAndOpen(const ModuleLoader& module, HostSession& session, const HostOptions& options) {
    if (!session.writeParameters(options.language)) {
        err() << "offal-host: " << session.errorString() << Qt::endl;
        return false;
    }
    module.dbSync(session.handle());
    out() << "host: DBSync called" << Qt::endl;
    module.openReport(options.modal);
    out() << "host: Ex_F_RRendimentoMiudos called (" << (options.modal ? "modal" : "modeless") << ")" << Qt::endl;
    return true;
}

int runBatch(const ModuleLoader& module, HostSession& session, const HostOptions& options) {
    ModalCloser closer([](const QString& name) { out() << "host: closing modal window " << name << Qt::endl; });
    if (!attachAndOpen(module, session, options)) return 5;
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        out() << "host: window open " << w->objectName() << Qt::endl;
        if (options.grabPath.isEmpty()) continue;
        if (!w->grab().save(options.grabPath, "PNG")) {
            err() << "offal-host: cannot write " << options.grabPath << Qt::endl;
            return 6;
        }
        out() << "host: picture of " << w->objectName() << " in " << options.grabPath << Qt::endl;
    }
    return 0;
}

int runGui(QApplication& app, const ModuleLoader& module, HostSession& session, const HostOptions& options) {
    HostWindow window([&] { attachAndOpen(module, session, options); });
    window.show();
    return app.exec();
}

// The command line as the user typed it, read before any Qt start-up so that
// --help and a wrong command line need no display.
QStringList commandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// A display, or a Qt platform the user chose (offscreen, vnc...).
bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Without a display Qt aborts at start-up. A batch run needs none: it runs
// offscreen. A run that asked for --gui cannot be given a window and stops
// with a clear message; one that did not say runs as a batch.
bool chooseRunMode(HostOptions& options, const QStringList& arguments) {
    if (displayAvailable()) return true;
    if (options.mode == HostOptions::Mode::Gui && arguments.contains("--gui")) {
        err() << "offal-host: --gui needs a display (DISPLAY or WAYLAND_DISPLAY); use --batch without one"
              << Qt::endl;
        return false;
    }
    if (options.mode == HostOptions::Mode::Gui) err() << "offal-host: no display, running in batch mode" << Qt::endl;
    options.mode = HostOptions::Mode::Batch;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList arguments = commandLine(argc, argv);
    const ParsedOptions parsed = parseHostOptions(arguments);
    if (parsed.help) {
        out() << hostUsage();
        return 0;
    }
    if (!parsed.options) {
        err() << "offal-host: " << parsed.error << "\n" << hostUsage();
        return 2;
    }
    HostOptions options = *parsed.options;
    if (!chooseRunMode(options, arguments)) return 2;
    ui::dropOffscreenPlatformNoise();
    QApplication app(argc, argv);

    ModuleLoader module;
    if (!module.load(options.modulePath)) {
        err() << "offal-host: " << module.errorString() << Qt::endl;
        return 3;
    }
    out() << "host: loaded " << options.modulePath << Qt::endl;

    HostSession session;
    if (!session.open(options.databasePath, options.company)) {
        err() << "offal-host: " << session.errorString() << Qt::endl;
        return 4;
    }
    out() << "host: opened database " << options.databasePath << Qt::endl;

    const int status = options.mode == HostOptions::Mode::Batch ? runBatch(module, session, options)
                                                                : runGui(app, module, session, options);
    module.libExit();
    out() << "host: LibExit called" << Qt::endl;
    session.close();
    module.unload();
    return status;
}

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
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out() << "host: window open " << w->objectName() << Qt::endl;
    return 0;
}

int runGui(QApplication& app, const ModuleLoader& module, HostSession& session, const HostOptions& options) {
    HostWindow window([&] { attachAndOpen(module, session, options); });
    window.show();
    return app.exec();
}

// Batch runs need no display: without one, Qt would abort at start-up.
void chooseHeadlessPlatform(int argc, char** argv) {
    bool batch = false;
    for (int i = 1; i < argc; ++i) batch = batch || qstrcmp(argv[i], "--batch") == 0;
    const bool noDisplay =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (batch && noDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace

int main(int argc, char** argv) {
    chooseHeadlessPlatform(argc, argv);
    QApplication app(argc, argv);
    const ParsedOptions parsed = parseHostOptions(app.arguments());
    if (parsed.help) {
        out() << hostUsage();
        return 0;
    }
    if (!parsed.options) {
        err() << "offal-host: " << parsed.error << "\n" << hostUsage();
        return 2;
    }
    const HostOptions& options = *parsed.options;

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

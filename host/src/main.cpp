// Host application: plays the product line's host for the report module.
#include <QApplication>
#include <QTextStream>

#include "host_options.h"
#include "host_window.h"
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

int runBatch(const ModuleLoader& module, const HostOptions& options) {
    void* connection = nullptr;
    module.dbSync(connection);
    out() << "host: DBSync called" << Qt::endl;
    module.openReport(options.modal);
    out() << "host: Ex_F_RRendimentoMiudos called (" << (options.modal ? "modal" : "modeless") << ")"
          << Qt::endl;
    return 0;
}

int runGui(QApplication& app, const ModuleLoader& module, const HostOptions& options) {
    HostWindow window(module, nullptr, options.modal);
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

    const int status = options.mode == HostOptions::Mode::Batch ? runBatch(module, options)
                                                                : runGui(app, module, options);
    module.libExit();
    out() << "host: LibExit called" << Qt::endl;
    module.unload();
    return status;
}

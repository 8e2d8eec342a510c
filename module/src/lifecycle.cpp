#include "module/lifecycle.h"

#include <QCoreApplication>
#include <cstdio>

#include "data/shared_routines.h"
#include "errors/f_erro.h"
#include "grid/library.h"
#include "i18n/dispatcher.h"
#include "module_objects.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/text.h"
#include "ui/application.h"
#include "ui/errors.h"
#include "ui/gui_application.h"

namespace module {
namespace {

// Largest accepted difference between the server's and the local clock: 3 hours.
constexpr double kClockTolerance = 0.125;

std::unique_ptr<ui::Application>& app() {
    static std::unique_ptr<ui::Application> instance;
    return instance;
}

data::TDataModule_Library& dataModule() {
    if (!data::DataModule_Library) throw ui::EInvalidOperation("The module's data module does not exist");
    return *data::DataModule_Library;
}

data::TDataModule_Library::Options defaultDataModuleOptions() {
    return {data::readDeploymentSettings(data::deploymentSettingsPath()), {}};
}

// Exceptions of the module's windows go to the error dialog. Should it be gone
// already, the application reports the error by default, saying why.
// Unattended, nobody could close the dialog: the error goes to the
// application's presenter (standard error) as it stands.
void translateThroughErrorDialog(const std::exception& error, QObject* sender) {
    ui::Application& application = module::application();
    if (application.unattended()) {
        application.messageDlg(QString::fromUtf8(error.what()), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (!errors::F_Erro) throw ui::EInvalidOperation("The error dialog does not exist");
    errors::F_Erro->Translate(sender, error);
}

// A host without a display of its own (a plain C program, a service): the
// module's windows are never seen, so its messages and errors go to standard
// error and modal windows are refused instead of waiting for ever.
void configureUnattended(ui::Application& application) {
    if (!ui::unattendedGuiApplication()) return;
    application.setUnattended(true);
    application.setPresenter(std::make_shared<ui::ConsolePresenter>("offal_yield_report"));
}

}  // namespace

bool loaded() { return app() != nullptr; }

ui::Application& application() {
    if (!app()) throw ui::EInvalidOperation("The report module is not loaded");
    return *app();
}

void load(const LoadOptions& options) {
    if (loaded()) return;
    const data::TDataModule_Library::Options dataOptions =
        options.dataModule ? *options.dataModule : defaultDataModuleOptions();
    ui::ensureGuiApplication();
    grid::initializeLibrary();
    app() = std::make_unique<ui::Application>();
    // The module's own date format, on the settings in force as it loads; the
    // host shares the run-time library and keeps its own.
    rtl::FormatSettings own = rtl::formatSettings();
    own.shortDateFormat = "dd/mm/yyyy";
    app()->setOwnFormatSettings(own);
    configureUnattended(*app());
    if (options.presenter) app()->setPresenter(options.presenter);
    try {
        const LoadContext context{*app(), dataOptions};
        for (const ModuleObject& object : moduleObjects()) object.create(context);
        app()->setDispatcher(dataModule().siLangDispatcher_Main);
    } catch (...) {
        release();
        throw;
    }
}

void attach(void* connectionHandle) {
    ui::Application& application = module::application();
    const rtl::FormatSettingsScope formats(application.formatSettings());
    application.mainWindow();
    application.setExceptionHook(translateThroughErrorDialog);

    data::TDataModule_Library& module = dataModule();
    db::Database& database = module.Database1;
    database.close();  // an adopted handle is released, never closed: it is the host's
    if (!connectionHandle) throw ui::EInvalidOperation("DBSync: the host passed no connection handle (null)");
    database.adoptHandle(connectionHandle);
    const std::string params = data::LeParametrosSessao();
    database.releaseHandle();  // the parameter list changes only while disconnected
    database.setParamsText(params);
    database.adoptHandle(connectionHandle);

    const int language = rtl::strToIntDef(database.params().valueOr("LANGUAGE", ""), 1);
    module.siLangDispatcher_Main->setActiveLanguage(language);
}

void run(bool modal) {
    ui::Application& application = module::application();
    const rtl::FormatSettingsScope formats(application.formatSettings());
    ui::Form* form = createReportForm(application);
    if (!modal) {
        form->show();
        return;
    }
    // The modal form is freed however the call ends.
    struct FreeOnExit {
        QPointer<ui::Form> form;
        ~FreeOnExit() {
            if (form) form->free();
        }
    } freeOnExit{form};

    const double server = data::DataHoraServidor().days;
    const double local = rtl::now().days;
    if (server - kClockTolerance > local || server + kClockTolerance < local) {
        application.messageDlg(QString::fromUtf8("Data/hora do servidor é muito diferente do computador local."),
                               ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    form->showModal();
}

void release() {
    if (!loaded()) return;
    // The hook names the error dialog, which is about to go.
    app()->setExceptionHook(nullptr);
    for (const ModuleObject& object : moduleObjects()) object.release();
    grid::finalizeLibrary();
    app().reset();
    if (ui::ownsGuiApplication()) ui::releaseGuiApplication();
}

void reportError(std::exception_ptr error) noexcept {
    try {
        if (app()) {
            app()->handleException(error, nullptr);
            return;
        }
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "offal_yield_report: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "offal_yield_report: exception of unknown type\n");
    }
}

}  // namespace module

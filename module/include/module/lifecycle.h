#pragma once
// The module's lifecycle behind its three entry points: load, attach (DBSync),
// run (Ex_F_RRendimentoMiudos) and release (LibExit). All of it runs on the
// host's user-interface thread, the thread that calls the entry points.
//
// When the load steps run. A shared library's start-up (a static initializer
// or a constructor function) runs inside the host's dlopen, and for a library
// linked at build time even before the host's main(): a Qt host may not have
// created its QApplication yet, and creating ours there would clash with the
// one it creates next. Forms cannot exist without a QApplication. So the load
// steps run on the first call of an entry point (DBSync or
// Ex_F_RRendimentoMiudos), which every host makes after its own start-up and
// on its user-interface thread; the host cannot tell the difference, since
// the entry points are all it sees of the module. If the process has no
// QApplication then (a plain C host, a host of another toolkit), the load
// creates one; LibExit destroys it again, and never one the module did not
// create. After LibExit the next entry-point call loads the module afresh.
//
// Unattended. When the module created the QApplication and it runs on a
// platform nobody sees (offscreen, minimal; also chosen when there is no
// display at all), nobody can close a window: the module's messages and
// errors go to standard error, the error dialog is not shown, and a modal
// window (the modal report form, the preview, a lookup) is refused with an
// error. Every entry-point call then returns. A Qt host keeps the dialogs: it
// owns the QApplication and answers them (offal-host --batch closes each
// modal window it sees).
#include <exception>
#include <memory>
#include <optional>

#include "data/data_module.h"
#include "ui/dialogs.h"

namespace ui {
class Application;
}

namespace module {

struct LoadOptions {
    // Dialogs of the module's application object; null for real Qt dialogs.
    std::shared_ptr<ui::DialogPresenter> presenter;
    // The data module's settings; unset reads the deployment settings file
    // and looks for the grid translation file beside the host's executable.
    std::optional<data::TDataModule_Library::Options> dataModule;
};

// Load steps: grid layer initialization, the module-wide objects in their
// order owned by a new application object, the short date format (the
// application object's own settings, in force in attach, run and the module's
// event handlers; the library-wide ones, the host's, stay as they are). Does
// nothing when already loaded. Touches no database.
void load(const LoadOptions& options = {});
bool loaded();
// The module's application object; throws ui::EInvalidOperation when the
// module is not loaded.
ui::Application& application();

// Attach steps: the host's connection handle (from dba_open) adopted, its
// session parameters consumed, the exception handler and language set.
void attach(void* connectionHandle);

// Run steps: a new report form, modal (after the clock check, freed at the
// end) or modeless (kept until the module is released).
void run(bool modal);

// Release steps: the module-wide objects freed in creation order, the grid
// layer finalized, then the application object (with the report forms still
// open) and a QApplication the module created. A second call frees nothing.
void release();

// Reports an error that reached an entry point: through the application's
// exception handling when loaded, on standard error otherwise. Errors never
// cross the C interface as exceptions.
void reportError(std::exception_ptr error) noexcept;

}  // namespace module

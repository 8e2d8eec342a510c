#pragma once
// The classes the lifecycle creates and frees, and their module-wide
// variables. Each subsystem that builds one of these forms replaces its class
// here; the order of the table is the order of creation and of freeing.
#include <vector>

#include "data/data_module.h"

namespace ui {
class Application;
class Form;
}  // namespace ui

namespace module {

struct LoadContext {
    ui::Application& app;
    const data::TDataModule_Library::Options& dataModule;
};

struct ModuleObject {
    void (*create)(const LoadContext& context);  // into its variable, owned by the application
    void (*release)();                           // empties the variable, then frees the object
};

// The objects created at load, in order.
const std::vector<ModuleObject>& moduleObjects();

// The report form: a new instance into its variable on every run.
ui::Form* createReportForm(ui::Application& app);

}  // namespace module

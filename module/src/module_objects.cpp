/*
 * Lists the module-wide objects as pairs of create and release functions in a fixed order, and
 * creates the report form. Each form entry creates its class into its module-wide QPointer through
 * the application. Releasing an entry clears the pointer before freeing the form, and the data
 * module entry does the same with delete. moduleObjects builds the table once and returns the same
 * vector on every call.
 */
#include "module_objects.h"

#include "errors/f_erro.h"
#include "lookup/pesquisa_global.h"
#include "lookup/pesquisa_global2.h"
#include "lookup/pesquisa_global5.h"
#include "lookup/pesquisa_global5_report.h"
#include "ui/application.h"
#include "yield_offal/f_rrendimento_miudos.h"

namespace module {
namespace {

// Because the variable's address is a template argument, the lambdas capture nothing and convert
// to the plain function pointers that ModuleObject holds.
template <class T, QPointer<T>* variable>
ModuleObject formObject() {
    return {[](const LoadContext& context) { context.app.createForm(*variable); },
            [] {
                // The variable already reads null while the form is being freed.
                T* form = variable->data();
                *variable = nullptr;
                if (form) form->free();
            }};
}

ModuleObject dataModuleObject() {
    return {[](const LoadContext& context) { data::createDataModule(context.app, context.dataModule); },
            [] {
                data::TDataModule_Library* module = data::DataModule_Library.data();
                data::DataModule_Library = nullptr;
                // Deleting a null pointer does nothing, so a second release, or one after a failed
                // create, is harmless here.
                delete module;
            }};
}

}  // namespace

const std::vector<ModuleObject>& moduleObjects() {
    static const std::vector<ModuleObject> objects{
        formObject<lookup::TF_PesquisaGlobal, &lookup::F_PesquisaGlobal>(),
        formObject<lookup::TF_PesquisaGlobal2, &lookup::F_PesquisaGlobal2>(),
        formObject<lookup::TF_PesquisaGlobal5, &lookup::F_PesquisaGlobal5>(),
        formObject<lookup::TF_PesquisaGlobal5Report, &lookup::F_PesquisaGlobal5Report>(),
        formObject<errors::TF_Erro, &errors::F_Erro>(),
        dataModuleObject(),
    };
    return objects;
}

// Each call makes a new instance into F_RRendimentoMiudos and returns it.
ui::Form* createReportForm(ui::Application& app) {
    return app.createForm(yield_offal::F_RRendimentoMiudos);
}

}  // namespace module

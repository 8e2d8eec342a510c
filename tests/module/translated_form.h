#pragma once
// A module form with a translator, as every translated form of the module
// has: its texts follow the module's language dispatcher.
#include "i18n/dispatcher.h"
#include "i18n/translator.h"
#include "ui/controls.h"
#include "ui/form.h"

class TF_ModuleTranslated : public ui::Form {
    Q_OBJECT
public:
    ui::Label* Label1 = nullptr;

    void describe() {
        setName("F_ModuleTranslated");
        setCaption("Rendimento");
        Label1 = add<ui::Label>("Label1");
        Label1->setCaption("Linha de Produção");
        i18n::Translator* t = addTranslator("siLang_F_ModuleTranslated");
        t->add("", "caption", {"Rendimento", "Rendimiento", "Yield report"});
        t->add("Label1", "caption", {"Linha de Produção", "Línea de Producción", "Production line"});
    }
};

#include "i18n/language.h"

#include <array>

namespace i18n {

Language languageFromNumber(int number) {
    switch (number) {
    case 2: return Language::Spanish;
    case 3: return Language::English;
    default: return Language::Portuguese;
    }
}

int languageIndex(Language language) { return static_cast<int>(language) - 1; }

namespace {
// Portuguese, Spanish, English, in the order of StandardText.
const std::array<std::array<const char*, languageCount>, 16> standardTexts = {{
    {"Warning", "Advertencia", "Warning"},
    {"Error", "Error", "Error"},
    {"Information", "Información", "Information"},
    {"Confirm", "Confirmar", "Confirm"},
    {"&Yes", "&Sí", "&Yes"},
    {"&No", "&No", "&No"},
    {"OK", "OK", "OK"},
    {"Cancel", "Cancelar", "Cancel"},
    {"&Abort", "&Abortar", "&Abort"},
    {"&Retry", "&Reintente", "&Retry"},
    {"&Ignore", "&Pasar por alto", "&Ignore"},
    {"&All", "&Todo", "&All"},
    {"N&o to All", "N&o a todo", "N&o to All"},
    {"Yes to &All", "Sí &a todo", "Yes to &All"},
    {"&Help", "&Ayudar", "&Help"},
    {"The error handler failed:", "El manejador de errores falló:", "The error handler failed:"},
}};
}  // namespace

QString standardText(StandardText text, Language language) {
    return QString::fromUtf8(
        standardTexts.at(static_cast<std::size_t>(text)).at(static_cast<std::size_t>(languageIndex(language))));
}

}  // namespace i18n

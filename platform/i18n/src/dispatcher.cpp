#include "i18n/dispatcher.h"

#include <algorithm>

#include "i18n/translator.h"

namespace i18n {

Dispatcher::Dispatcher(QObject* owner) : QObject(owner) {}

Dispatcher::~Dispatcher() {
    // Translators outliving the dispatcher keep their last language.
    const auto bound = translators_;
    for (const auto& t : bound)
        if (t) t->setDispatcher(nullptr);
}

void Dispatcher::setActiveLanguage(Language language) {
    language_ = language;
    // A translator may be freed while another one applies (a handler reacting
    // to a changed caption), so walk a copy and skip the dead.
    const auto bound = translators_;
    for (const auto& t : bound)
        if (t) t->apply();
}

void Dispatcher::attach(Translator* translator) {
    if (std::find(translators_.begin(), translators_.end(), translator) == translators_.end())
        translators_.emplace_back(translator);
}

void Dispatcher::detach(Translator* translator) {
    std::erase_if(translators_, [translator](const QPointer<Translator>& t) {
        return t.isNull() || t.data() == translator;
    });
}

}  // namespace i18n

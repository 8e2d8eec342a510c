#pragma once
// The language dispatcher: one active language for a module, passed on to
// every live translator bound to it the moment it changes.
#include <QObject>
#include <QPointer>
#include <vector>

#include "i18n/language.h"

namespace i18n {

class Translator;

class Dispatcher : public QObject {
    Q_OBJECT
public:
    explicit Dispatcher(QObject* owner = nullptr);
    ~Dispatcher() override;

    Language activeLanguage() const { return language_; }
    // Applies the language to every bound translator, also when it is unchanged.
    void setActiveLanguage(Language language);
    // The host's number: 1, 2 or 3; other values select Portuguese.
    void setActiveLanguage(int number) { setActiveLanguage(languageFromNumber(number)); }

    std::size_t translatorCount() const { return translators_.size(); }

private:
    friend class Translator;
    void attach(Translator* translator);
    void detach(Translator* translator);

    Language language_ = Language::Portuguese;
    std::vector<QPointer<Translator>> translators_;
};

}  // namespace i18n

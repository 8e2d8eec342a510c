#pragma once
// Per-form translator: for each component and property, the text in each
// language. Created as a child of the form it translates and bound to a
// dispatcher; it writes its texts into the components' Qt properties when the
// form is created and on every change of the dispatcher's language.
//
//   auto* t = new i18n::Translator(form, "siLang_F_Print_Form5");
//   t->add("B_Sair", "caption", {"&Sair", "&Salir", "E&xit"});
//   t->add("", "caption", {"Relatorio", "Reporte", "Report"});  // the form itself
//   t->setDispatcher(dispatcher);
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "i18n/dispatcher.h"
#include "i18n/language.h"
#include "rtl/exceptions.h"

namespace i18n {

// A component or property named by a translation entry that does not exist.
class ELanguageError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* className() const noexcept override { return "ELanguageError"; }
};

class Translator : public QObject {
    Q_OBJECT
public:
    using Texts = std::array<QString, languageCount>;  // Portuguese, Spanish, English

    // root: the object whose children (by object name) are translated.
    Translator(QObject* root, const QString& name);
    ~Translator() override;

    // component: object name under the root; empty or the root's own name is
    // the root. For a string-list property (items) each text holds one item
    // per line.
    void add(const QString& component, const QString& property, const Texts& texts);
    std::size_t entryCount() const { return entries_.size(); }

    // Properties this translator never writes, compared without regard to case.
    const QSet<QString>& ignoredProperties() const { return ignored_; }
    void addIgnoredProperty(const QString& property) { ignored_.insert(property.toLower()); }
    bool isIgnored(const QString& property) const { return ignored_.contains(property.toLower()); }
    static const QStringList& defaultIgnoredProperties();

    void setDispatcher(Dispatcher* dispatcher);
    Dispatcher* dispatcher() const { return dispatcher_; }

    // The dispatcher's language when bound, otherwise the translator's own.
    Language language() const;
    void setLanguage(Language language);  // unbound translators only; applies at once

    // Writes every entry in the current language. With strict set, a missing
    // component or property throws ELanguageError naming the root and the
    // name; otherwise such entries are skipped (components freed at run time).
    void apply(bool strict = false);

    // Text of one entry in the current language; empty when there is none.
    QString text(const QString& component, const QString& property) const;

    // Texts a form's code shows itself (warnings, captions it sets at run
    // time), by identifier; apply() does not write them anywhere.
    void addMessage(const QString& id, const Texts& texts);
    // The message in the current language; ELanguageError for an unknown id.
    QString message(const QString& id) const;
    // The message in every language; ELanguageError for an unknown id.
    const Texts& messageTexts(const QString& id) const;

signals:
    // After every apply(): a form whose code wrote translated texts rewrites them.
    void applied();

private:
    struct Entry {
        QString component;
        QString property;
        Texts texts;
    };
    QObject* target(const QString& component) const;

    QPointer<QObject> root_;
    QPointer<Dispatcher> dispatcher_;
    Language ownLanguage_ = Language::Portuguese;
    std::vector<Entry> entries_;
    std::vector<std::pair<QString, Texts>> messages_;
    QSet<QString> ignored_;
};

}  // namespace i18n

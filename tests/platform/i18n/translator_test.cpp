// The dispatcher and per-form translators on plain Qt objects.
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "i18n/dispatcher.h"
#include "i18n/translator.h"

namespace {

// A component with a text property, as the forms' controls have.
class Captioned : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString FileName MEMBER fileName)
    Q_PROPERTY(QStringList items MEMBER items)
public:
    // The object name is the component name that translations refer to.
    Captioned(QObject* parent, const QString& name) : QObject(parent) { setObjectName(name); }
    QString caption;
    QString fileName;
    QStringList items;
};

// Root owns the button and the translator as Qt children, so destroying a Window deletes both.
// Each entry lists its texts in the order Portuguese, Spanish, English, which the language numbers
// 1, 2 and 3 select.
struct Window {
    QObject root;
    Captioned* button;
    i18n::Translator* translator;
    explicit Window(const QString& name) {
        root.setObjectName(name);
        button = new Captioned(&root, "B_Sair");
        translator = new i18n::Translator(&root, "siLang_" + name);
        translator->add("B_Sair", "caption", {"&Sair", "&Salir", "E&xit"});
        // The FileName entry is never written to the component, as the first dispatcher test
        // checks.
        translator->add("B_Sair", "FileName", {"a.txt", "b.txt", "c.txt"});
    }
};

}  // namespace

// A translator registers with setDispatcher, and each setActiveLanguage call reaches every
// registered translator.
TEST(Dispatcher, PassesEveryChangeToEveryLiveTranslator) {
    i18n::Dispatcher dispatcher;
    auto one = std::make_unique<Window>("F_Um");
    auto two = std::make_unique<Window>("F_Dois");
    one->translator->setDispatcher(&dispatcher);
    two->translator->setDispatcher(&dispatcher);
    EXPECT_EQ(dispatcher.translatorCount(), 2u);

    dispatcher.setActiveLanguage(i18n::Language::Spanish);
    EXPECT_EQ(one->button->caption, "&Salir");
    EXPECT_EQ(two->button->caption, "&Salir");
    EXPECT_TRUE(one->button->fileName.isEmpty());  // never translated

    // Resetting the Window deletes its translator, which must leave the dispatcher so later
    // changes don't reach it.
    two.reset();  // a freed form leaves the dispatcher
    EXPECT_EQ(dispatcher.translatorCount(), 1u);
    // The number 3 selects English, the third text of each entry.
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(one->button->caption, "E&xit");
    EXPECT_EQ(one->translator->text("B_Sair", "caption"), "E&xit");
}

TEST(Translator, ListPropertiesTakeOneItemPerLine) {
    Window w("F_Um");
    // Each language's text is one string, split at newlines into the list's items.
    w.translator->add("B_Sair", "items", {"Por código\nPor Ordem Alfabética", "Por código\nPor orden alfabético",
                                          "By code\nAlphabetical"});
    w.translator->setLanguage(i18n::Language::English);
    EXPECT_EQ(w.button->items, QStringList({"By code", "Alphabetical"}));
}

TEST(Dispatcher, LanguageNumbersOutsideTheRangeArePortuguese) {
    // Only 2 and 3 name other languages. Every other number, 1 included, gives Portuguese.
    for (int n : {0, 1, 4, -1}) EXPECT_EQ(i18n::languageFromNumber(n), i18n::Language::Portuguese) << n;
    EXPECT_EQ(i18n::languageFromNumber(2), i18n::Language::Spanish);
    EXPECT_EQ(i18n::languageFromNumber(3), i18n::Language::English);
}

// Here the dispatcher is destroyed while the translator still lives.
TEST(Translator, OutlivingItsDispatcherKeepsTheLastLanguage) {
    Window w("F_Um");
    {
        i18n::Dispatcher dispatcher;
        w.translator->setDispatcher(&dispatcher);
        dispatcher.setActiveLanguage(i18n::Language::English);
    }
    // The translator drops its dispatcher pointer but keeps the language last set, so a later
    // apply still writes English.
    EXPECT_EQ(w.translator->dispatcher(), nullptr);
    EXPECT_EQ(w.translator->language(), i18n::Language::English);
    w.translator->apply();
    EXPECT_EQ(w.button->caption, "E&xit");
}

// By default, apply skips an entry whose component is missing. Strict apply throws, naming the
// form's root object and the component.
TEST(Translator, StrictApplyNamesTheMissingComponentOrProperty) {
    Window w("F_Um");
    w.translator->add("B_Fantasma", "caption", {"a", "b", "c"});
    EXPECT_NO_THROW(w.translator->apply());  // lenient: skipped
    try {
        w.translator->apply(true);
        FAIL();
    } catch (const i18n::ELanguageError& e) {
        EXPECT_STREQ(e.what(), "F_Um: translation names the missing component 'B_Fantasma'");
    }
    Window v("F_Dois");
    // A component that exists but lacks the named property also fails strict apply.
    v.translator->add("B_Sair", "hint", {"a", "b", "c"});
    EXPECT_THROW(v.translator->apply(true), i18n::ELanguageError);
}

// Messages are looked up by key and language and are never written to a component, even one named
// like a property. Their errors name the translator, not the form.
TEST(Translator, MessagesFollowTheLanguageAndAreNeverWrittenToComponents) {
    Window w("F_Um");
    w.translator->addMessage("caption", {"Sem dados", "Sin datos", "No data"});
    w.translator->apply(true);  // a message is no component's property
    EXPECT_EQ(w.translator->message("caption"), "Sem dados");
    w.translator->setLanguage(i18n::Language::Spanish);
    EXPECT_EQ(w.translator->message("caption"), "Sin datos");
    // The caption still comes from the property entry, now in Spanish.
    EXPECT_EQ(w.button->caption, "&Salir");
    try {
        (void)w.translator->message("Outra");
        FAIL();
    } catch (const i18n::ELanguageError& e) {
        EXPECT_STREQ(e.what(), "siLang_F_Um: no message 'Outra'");
    }
}

// The ignored list is matched without regard to case. The test pins its default size at 29.
TEST(Translator, IgnoredPropertiesAreMatchedWithoutCase) {
    Window w("F_Um");
    EXPECT_TRUE(w.translator->isIgnored("sql"));
    EXPECT_TRUE(w.translator->isIgnored("DataField"));
    EXPECT_FALSE(w.translator->isIgnored("Caption"));
    EXPECT_EQ(i18n::Translator::defaultIgnoredProperties().size(), 29);
}

TEST(StandardTexts, FollowTheLanguage) {
    using i18n::Language;
    using i18n::StandardText;
    // Each call picks a fixed text by kind and language, and the expectations are the strings the
    // table holds.
    EXPECT_EQ(i18n::standardText(StandardText::WarningTitle, Language::Portuguese), "Warning");
    EXPECT_EQ(i18n::standardText(StandardText::Ignore, Language::Spanish), "&Pasar por alto");
    EXPECT_EQ(i18n::standardText(StandardText::YesToAll, Language::Spanish), "Sí &a todo");
    EXPECT_EQ(i18n::standardText(StandardText::NoToAll, Language::English), "N&o to All");
    EXPECT_EQ(i18n::standardText(StandardText::Help, Language::Spanish), "&Ayudar");
}

#include "translator_test.moc"

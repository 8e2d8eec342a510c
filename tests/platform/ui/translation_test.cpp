// Forms and dialogs follow the language of the module's dispatcher.
#include "i18n/dispatcher.h"
#include "ui_fixture.h"

using TranslationTest = UiTest;

TEST_F(TranslationTest, SwitchingTheLanguageChangesEveryOpenForm) {
    i18n::Dispatcher siLangDispatcher_Main;
    // The dispatcher is set before the forms are created, so each form registers its translator at
    // creation.
    app.setDispatcher(&siLangDispatcher_Main);
    QPointer<TF_Translated> first;
    QPointer<TF_Translated> second;
    showForm(first);
    showForm(second);
    // Before any language is chosen, each row's first text shows.
    EXPECT_EQ(first->caption(), "Relatorio");

    // Language 2 selects the second text of every row in every registered translator, so both open
    // forms change together.
    siLangDispatcher_Main.setActiveLanguage(2);
    for (TF_Translated* f : {first.data(), second.data()}) {
        EXPECT_EQ(f->caption(), "Reporte");
        EXPECT_EQ(f->B_Sair->caption(), "&Salir");
        EXPECT_EQ(f->B_Sair->hint(), "Cierre la ventana");
        EXPECT_EQ(f->Sair1->caption(), "&Salir");
        EXPECT_EQ(f->Label1->caption(), "Líneas");
        EXPECT_EQ(f->B_Acao->caption(), "&Acao");  // no entry: unchanged
    }
    siLangDispatcher_Main.setActiveLanguage(3);
    EXPECT_EQ(first->caption(), "Report");
    EXPECT_EQ(second->B_Sair->caption(), "E&xit");
    // FileName is never translated, and the edit has no such property anyway.
    EXPECT_FALSE(first->edtPrimeiro->property("FileName").isValid());

    // A language number outside 1..3 gives Portuguese.
    siLangDispatcher_Main.setActiveLanguage(7);
    EXPECT_EQ(second->caption(), "Relatorio");

    // Freeing the form takes its translator out of the dispatcher, leaving one translator for the
    // one live form.
    second->free();
    siLangDispatcher_Main.setActiveLanguage(2);  // the freed form's translator is gone
    EXPECT_EQ(first->caption(), "Reporte");
    EXPECT_EQ(siLangDispatcher_Main.translatorCount(), 1u);
}

TEST_F(TranslationTest, FormsCreatedBeforeTheDispatcherAreBoundWhenItArrives) {
    QPointer<TF_Translated> F_Translated;
    // This form is created while no dispatcher exists.
    app.createForm(F_Translated);
    i18n::Dispatcher dispatcher;
    dispatcher.setActiveLanguage(i18n::Language::English);
    // Setting the dispatcher binds the forms that already exist and applies its current language,
    // English here.
    app.setDispatcher(&dispatcher);
    EXPECT_EQ(F_Translated->caption(), "Report");

    QPointer<TF_Translated> later;
    // A form created after the dispatcher is set gets the active language straight away.
    app.createForm(later);  // translated at creation
    EXPECT_EQ(later->B_Sair->caption(), "E&xit");
}

struct DialogCase {
    i18n::Language language;
    ui::MsgDlgType type;
    const char* title;
    QStringList captions;
};

class DialogTextTest : public UiTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogTextTest, TitlesAndButtonsComeFromTheActiveLanguage) {
    i18n::Dispatcher dispatcher;
    dispatcher.setActiveLanguage(GetParam().language);
    app.setDispatcher(&dispatcher);
    // The recording presenter answers the next message with No, and messageDlg returns that
    // answer.
    dialogs->queueMessageAnswer(ui::ModalResult::No);
    EXPECT_EQ(app.messageDlg("Confirma?", GetParam().type, ui::mbYesNoCancel), ui::ModalResult::No);
    // The presenter records each request, so the title and button captions can be checked
    // afterwards.
    const ui::MessageRequest& shown = dialogs->messages().at(0);
    EXPECT_EQ(shown.title, GetParam().title);
    QStringList captions;
    for (const ui::MessageButton& b : shown.buttons) captions << b.caption;
    EXPECT_EQ(captions, GetParam().captions);
}

// The Portuguese case expects the same title and captions as English. Only Spanish differs in
// these cases.
INSTANTIATE_TEST_SUITE_P(
    Languages, DialogTextTest,
    ::testing::Values(
        DialogCase{i18n::Language::Portuguese, ui::MsgDlgType::Warning, "Warning", {"&Yes", "&No", "Cancel"}},
        DialogCase{i18n::Language::Spanish, ui::MsgDlgType::Warning, "Advertencia", {"&Sí", "&No", "Cancelar"}},
        DialogCase{i18n::Language::Spanish, ui::MsgDlgType::Information, "Información", {"&Sí", "&No", "Cancelar"}},
        DialogCase{i18n::Language::Spanish, ui::MsgDlgType::Confirmation, "Confirmar", {"&Sí", "&No", "Cancelar"}},
        DialogCase{i18n::Language::English, ui::MsgDlgType::Error, "Error", {"&Yes", "&No", "Cancel"}}));

// No answer is queued, so the first button, OK, is the result. messageBox keeps the caller's title
// as given, not a translated one.
TEST_F(TranslationTest, MessageBoxKeepsTheCallersTitleAndDefaultsToTheFirstButton) {
    EXPECT_EQ(app.messageBox("Data/hora do servidor é muito diferente do computador local.", ".:: Advertência ::.",
                             ui::MsgDlgType::Warning),
              ui::ModalResult::OK);
    EXPECT_EQ(dialogs->messages().at(0).title, ".:: Advertência ::.");
    EXPECT_EQ(dialogs->messages().at(0).buttons.at(0).caption, "OK");
}

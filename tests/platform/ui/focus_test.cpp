// Exit handling: taking the focus away in code, and the user moving it.
#include <QTimer>

#include "ui_fixture.h"

using FocusTest = UiTest;

TEST_F(FocusTest, ActiveControlNoneRunsExitAndTheExceptionReachesTheCaller) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->edtPrimeiro->setFocus();
    ASSERT_EQ(F_Sample->activeControl(), F_Sample->edtPrimeiro);

    F_Sample->onExitPrimeiro = [] { throw rtl::EConvertError("'x' is not a valid integer value"); };
    EXPECT_THROW(F_Sample->setActiveControl(nullptr), rtl::EConvertError);
    EXPECT_TRUE(hooked.empty());  // the caller got it, not the hook
    EXPECT_EQ(F_Sample->activeControl(), F_Sample->edtPrimeiro);
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->edtPrimeiro);

    F_Sample->onExitPrimeiro = nullptr;
    F_Sample->setActiveControl(nullptr);
    EXPECT_EQ(F_Sample->activeControl(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(F_Sample->log.count("edtPrimeiroExit"), 2);
}

// A button handler that first takes the focus away, as the report buttons do.
TEST_F(FocusTest, ExitFailureInsideAClickEndsTheClickAtTheHook) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    bool reportRan = false;
    F_Sample->onAction = [&] {
        F_Sample->setActiveControl(nullptr);
        reportRan = true;
    };
    F_Sample->edtPrimeiro->setFocus();
    F_Sample->onExitPrimeiro = [] { throw rtl::Exception("Ordem inexistente"); };
    QTest::mouseClick(F_Sample->B_Acao, Qt::LeftButton);
    EXPECT_FALSE(reportRan);
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].message, "Ordem inexistente");
    EXPECT_EQ(hooked[0].sender, F_Sample->B_Acao);

    // The silent abort (after a warning was shown) reaches neither the user nor the hook.
    F_Sample->onExitPrimeiro = [&] {
        F_Sample->application().messageDlg("Ordem de Produção Mãe não cadastrada no Sistema!",
                                           ui::MsgDlgType::Warning, ui::mbOK);
        rtl::abortSilently();
    };
    QTest::mouseClick(F_Sample->B_Acao, Qt::LeftButton);
    EXPECT_FALSE(reportRan);
    EXPECT_EQ(hooked.size(), 1u);
    ASSERT_EQ(dialogs->messages().size(), 1u);  // only the handler's own warning
    EXPECT_EQ(dialogs->messages()[0].text, "Ordem de Produção Mãe não cadastrada no Sistema!");

    F_Sample->onExitPrimeiro = nullptr;
    QTest::mouseClick(F_Sample->B_Acao, Qt::LeftButton);
    EXPECT_TRUE(reportRan);
}

struct UserMove {
    const char* name;
    std::function<void(TF_Sample*)> move;
};

class UserFocusMoveTest : public UiTest, public ::testing::WithParamInterface<UserMove> {};

TEST_P(UserFocusMoveTest, ExitFailureGoesToTheHookAndTheFocusReturns) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->edtPrimeiro->setFocus();
    F_Sample->onExitPrimeiro = [] { throw rtl::Exception("Linha inválida"); };
    GetParam().move(F_Sample);
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].message, "Linha inválida");
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->edtPrimeiro);
    EXPECT_EQ(F_Sample->activeControl(), F_Sample->edtPrimeiro);
    EXPECT_FALSE(F_Sample->log.contains("edtUltimoEnter"));

    // Once the value is accepted the same move goes through and OnEnter fires.
    F_Sample->onExitPrimeiro = nullptr;
    GetParam().move(F_Sample);
    EXPECT_NE(QApplication::focusWidget(), F_Sample->edtPrimeiro);
    EXPECT_EQ(hooked.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    ByKeyAndMouse, UserFocusMoveTest,
    ::testing::Values(UserMove{"Tab", [](TF_Sample*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
                      UserMove{"Enter", [](TF_Sample*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
                      UserMove{"Click", [](TF_Sample* f) { QTest::mouseClick(f->edtUltimo, Qt::LeftButton); }}),
    [](const ::testing::TestParamInfo<UserMove>& p) { return std::string(p.param.name); });

TEST_F(FocusTest, SilentAbortOnExitKeepsTheFocusQuietly) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->edtPrimeiro->setFocus();
    F_Sample->onExitPrimeiro = [] { rtl::abortSilently(); };
    press(Qt::Key_Tab);
    EXPECT_TRUE(hooked.empty());
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->edtPrimeiro);
}

TEST_F(FocusTest, EnterEventFiresWhenTheFocusArrives) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->edtPrimeiro->setFocus();
    F_Sample->setActiveControl(F_Sample->edtUltimo);
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->edtUltimo);
    EXPECT_EQ(F_Sample->log.mid(1), QStringList({"edtPrimeiroExit", "edtUltimoEnter"}));
}

// The error dialog is a modal window: when it closes, the focus comes back to
// the form. It must come back to the control that refused, so the check does
// not run again in a loop.
TEST_F(FocusTest, ModalErrorDialogFromAFailedExitShowsOnce) {
    QPointer<TF_Sample> F_Sample;
    QPointer<TF_Sample> F_Erro;
    showForm(F_Sample);
    app.createForm(F_Erro);
    int shown = 0;
    app.setExceptionHook([&](const std::exception&, QObject*) {
        if (++shown > 3) return;  // a loop would come back here
        QTimer::singleShot(0, F_Erro, [&] { F_Erro->setModalResult(ui::ModalResult::OK); });
        F_Erro->showModal();
        // The window system gives the activation back to the form.
        F_Sample->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(F_Sample));
    });
    F_Sample->edtPrimeiro->setFocus();
    F_Sample->onExitPrimeiro = [] { throw rtl::Exception("Linha inválida"); };
    QTest::mouseClick(F_Sample->edtUltimo, Qt::LeftButton);
    F_Sample->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Sample));
    QApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->edtPrimeiro);
}

TEST_F(FocusTest, ExitHandlerThatMovesTheFocusKeepsItWhenTheFocusIsTakenAway) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->edtPrimeiro->setFocus();
    F_Sample->onExitPrimeiro = [&] { F_Sample->memLinhas->setFocus(); };
    F_Sample->setActiveControl(nullptr);
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->memLinhas);
    EXPECT_EQ(F_Sample->activeControl(), F_Sample->memLinhas);
}

// The exception hook: every event of a module window funnels into it.
#include "ui_fixture.h"

using ExceptionsTest = UiTest;

// An exception thrown from a click handler is caught at dispatch and passed to the hook along with
// the clicked button as sender, so it never escapes the event loop.
TEST_F(ExceptionsTest, ClickHandlerExceptionReachesTheHookWithTheSender) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->onAction = [] { throw rtl::EConvertError("'12a' is not a valid integer value"); };
    QTest::mouseClick(F_Sample->B_Acao, Qt::LeftButton);
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].message, "'12a' is not a valid integer value");
    EXPECT_EQ(hooked[0].sender, F_Sample->B_Acao);

    // The application goes on: the next click and the keys still work.
    F_Sample->onAction = nullptr;
    QTest::mouseClick(F_Sample->B_Acao, Qt::LeftButton);
    // The count of 2 includes the first, throwing click, so the form logs the click before it runs
    // onAction.
    EXPECT_EQ(F_Sample->log.count("B_AcaoClick"), 2);
    F_Sample->edtPrimeiro->setFocus();
    type("5");
    EXPECT_EQ(F_Sample->edtPrimeiro->text(), "5");
    // The later click and the typed key add no hook entries.
    EXPECT_EQ(hooked.size(), 1u);
}

// abortSilently, whether raised from a click or from onChange, produces neither a hook call nor a
// presenter message.
TEST_F(ExceptionsTest, SilentAbortNeverReachesTheHook) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->onAction = [] { rtl::abortSilently(); };
    QTest::mouseClick(F_Sample->B_Acao, Qt::LeftButton);
    F_Sample->edtPrimeiro->onChange = [](QObject*) { rtl::abortSilently(); };
    F_Sample->edtPrimeiro->setFocus();
    type("1");
    EXPECT_TRUE(hooked.empty());
    EXPECT_TRUE(dialogs->messages().empty());
}

struct Source {
    const char* name;
    // The name becomes the test name suffix and labels assertion failures.
    std::function<void(TF_Sample*)> raise;  // makes one handler throw, then triggers it
};

class EventSourceTest : public UiTest, public ::testing::WithParamInterface<Source> {};

TEST_P(EventSourceTest, ReachesTheHook) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    // Each parameter uses a different kind of event, and each must end in exactly one hook call
    // carrying the thrown message.
    GetParam().raise(F_Sample);
    ASSERT_EQ(hooked.size(), 1u) << GetParam().name;
    EXPECT_EQ(hooked[0].message, "falhou");
}

// Shared by every parameter: it takes the sender only to match the handler signatures and always
// throws.
[[noreturn]] void fail(QObject*) { throw rtl::Exception("falhou"); }

INSTANTIATE_TEST_SUITE_P(
    Events, EventSourceTest,
    ::testing::Values(
        Source{"KeyPreview",
               [](TF_Sample* f) {
                   // The form's onKeyPress runs as key preview before the edit sees the key, so
                   // the throw happens there.
                   f->onKeyPress = [](QObject* s, QChar&) { fail(s); };
                   QTest::keyClick(f->edtPrimeiro, Qt::Key_A);
               }},
        Source{"MenuShortcut",
               [](TF_Sample* f) {
                   f->Sair1->onClick = [](QObject* s) { fail(s); };
                   // Escape reaches Sair1 through its shortcut, so the menu item's click handler
                   // is the one that throws.
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
               }},
        Source{"Change",
               [](TF_Sample* f) {
                   f->edtPrimeiro->onChange = [](QObject* s) { fail(s); };
                   QTest::keyClick(f->edtPrimeiro, Qt::Key_A);
               }},
        Source{"LabelClick",
               [](TF_Sample* f) {
                   f->Label1->onClick = [](QObject* s) { fail(s); };
                   QTest::mouseClick(f->Label1, Qt::LeftButton);
               }},
        Source{"DblClick",
               [](TF_Sample* f) {
                   f->edtUltimo->onDblClick = [](QObject* s) { fail(s); };
                   QTest::mouseDClick(f->edtUltimo, Qt::LeftButton);
               }},
        Source{"Show",
               [](TF_Sample* f) {
                   // The form is already visible after showForm, so it is hidden first to make
                   // show fire onShow again.
                   f->hide();
                   f->onShow = [](QObject* s) { fail(s); };
                   f->show();
               }}),
    [](const ::testing::TestParamInfo<Source>& p) { return std::string(p.param.name); });

// With no hook set, the error becomes an Error message whose title is the application title and
// whose text is the exception message.
TEST_F(ExceptionsTest, WithoutAHookTheDefaultReportIsAnErrorBox) {
    app.setExceptionHook(nullptr);
    app.setTitle("Rendimento");
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->onAction = [] { throw rtl::Exception("ORA-00942: table or view does not exist"); };
    QTest::mouseClick(F_Sample->B_Acao, Qt::LeftButton);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].type, ui::MsgDlgType::Error);
    EXPECT_EQ(dialogs->messages()[0].title, "Rendimento");
    EXPECT_EQ(dialogs->messages()[0].text, "ORA-00942: table or view does not exist");
}

// The failure is reported after the error the hook was given, never in its place.
TEST_F(ExceptionsTest, AFailingHookFallsBackToTheDefaultReport) {
    app.setExceptionHook([](const std::exception&, QObject*) { throw rtl::Exception("database unreachable"); });
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->onAction = [] { throw rtl::Exception("first"); };
    QTest::mouseClick(F_Sample->B_Acao, Qt::LeftButton);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    // The report keeps the original message first, then a blank line, a fixed sentence and the
    // hook's own failure.
    EXPECT_EQ(dialogs->messages()[0].text, "first\n\nThe error handler failed:\ndatabase unreachable");
}

// Two modules in one process share the QApplication but not their hooks.
TEST_F(ExceptionsTest, EachModuleApplicationHandlesItsOwnWindows) {
    // A second Application shares the process QApplication but has its own hook.
    ui::Application otherModule;
    std::vector<QString> otherHooked;
    otherModule.setExceptionHook(
        [&](const std::exception& e, QObject*) { otherHooked.push_back(QString::fromUtf8(e.what())); });
    QPointer<TF_Sample> mine;
    QPointer<TF_Sample> theirs;
    showForm(mine);
    otherModule.createForm(theirs);
    // The form is shown by hand here, as showForm does for the fixture's application.
    theirs->show();
    theirs->onAction = [] { throw rtl::Exception("theirs"); };
    mine->onAction = [] { throw rtl::Exception("mine"); };
    // Each click must reach only the hook of the application that created its form, whatever the
    // order.
    QTest::mouseClick(theirs->B_Acao, Qt::LeftButton);
    QTest::mouseClick(mine->B_Acao, Qt::LeftButton);
    ASSERT_EQ(otherHooked.size(), 1u);
    EXPECT_EQ(otherHooked[0], "theirs");
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].message, "mine");
    // Application::of resolves a control inside a form to the application that created that form.
    EXPECT_EQ(ui::Application::of(theirs->B_Acao), &otherModule);
}

// Creating, showing, closing and freeing forms; description errors.
#include <QTimer>

#include "ui_fixture.h"

using LifecycleTest = UiTest;

// createForm stores the new form in the caller's QPointer and returns the same pointer. The form
// stays hidden and is the application's only listed form. The log shows that B_Sair's handler name
// was already "B_SairChildClick" when onCreate fired.
TEST_F(LifecycleTest, CreationBindsTheWholeDescriptionBeforeOnCreate) {
    QPointer<TF_SampleChild> F_SampleChild;
    TF_SampleChild* made = app.createForm(F_SampleChild);
    EXPECT_EQ(F_SampleChild.data(), made);
    EXPECT_EQ(made->name(), "F_SampleChild");
    // OnCreate saw the derived binding, and the derived FormCreate replaced
    // the base one by name and called it first.
    EXPECT_EQ(made->log, QStringList({"create B_SairChildClick", "child create"}));
    EXPECT_FALSE(made->isVisible());
    // The fixture's application starts with no forms, so this is exactly the one just created.
    EXPECT_EQ(app.forms(), std::vector<ui::Form*>({made}));
}

TEST_F(LifecycleTest, ModalFormReturnsItsResultAndClosingGivesCancel) {
    QPointer<TF_Sample> F_Sample;
    app.createForm(F_Sample);
    // A zero-delay timer fires only once showModal's own event loop runs, so the result is set
    // from inside the modal loop. Using F_Sample as the context object drops the timer if the form
    // is gone.
    QTimer::singleShot(0, F_Sample, [&] { F_Sample->setModalResult(ui::ModalResult::OK); });
    EXPECT_EQ(F_Sample->showModal(), ui::ModalResult::OK);
    // Ending the modal loop hides the form without freeing it, which is why it can be shown
    // modally twice more below.
    EXPECT_FALSE(F_Sample->isVisible());

    // A close with no result set makes showModal report Cancel.
    QTimer::singleShot(0, F_Sample, [&] { F_Sample->close(); });
    EXPECT_EQ(F_Sample->showModal(), ui::ModalResult::Cancel);

    // Esc through the menu item and the exit button: an ordinary close.
    QTimer::singleShot(0, F_Sample, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    // Esc is Sair1's shortcut. Sair1Click clicks B_Sair, whose handler logs and closes, so this
    // run also ends in Cancel.
    EXPECT_EQ(F_Sample->showModal(), ui::ModalResult::Cancel);
    // The log collects entries across all three showModal runs, and only this last one went
    // through the button, so there is exactly one entry.
    EXPECT_EQ(F_Sample->log.count("B_SairClick"), 1);
}

TEST_F(LifecycleTest, CloseQueryAndCloseActionCanKeepAModalFormOpen) {
    QPointer<TF_Sample> F_Sample;
    app.createForm(F_Sample);
    int queries = 0;
    // The first query refuses (queries becomes 1, and 1 > 1 is false). Every later query allows
    // the close.
    F_Sample->onCloseQuery = [&](QObject*, bool& canClose) { canClose = ++queries > 1; };
    QTimer::singleShot(0, F_Sample, [&] {
        F_Sample->setModalResult(ui::ModalResult::Yes);  // refused: stays open
        // A refused close resets the result to None and leaves the form shown, so its modal loop
        // keeps running.
        EXPECT_EQ(F_Sample->modalResult(), ui::ModalResult::None);
        EXPECT_TRUE(F_Sample->isVisible());
        F_Sample->setModalResult(ui::ModalResult::No);
    });
    EXPECT_EQ(F_Sample->showModal(), ui::ModalResult::No);
    // There is one query for each setModalResult. Leaving showModal does not ask again.
    EXPECT_EQ(queries, 2);
}

TEST_F(LifecycleTest, NestedModalFormsEndInOrder) {
    QPointer<TF_Sample> outer;
    QPointer<TF_Sample> inner;
    app.createForm(outer);
    app.createForm(inner);
    ui::ModalResult innerResult = ui::ModalResult::None;
    QTimer::singleShot(0, outer, [&] {
        // This timer is queued from inside outer's loop and fires in inner's loop, where inner is
        // the active modal widget.
        QTimer::singleShot(0, inner, [&] {
            EXPECT_EQ(QApplication::activeModalWidget(), inner.data());
            inner->setModalResult(ui::ModalResult::Retry);
        });
        // This call blocks until inner returns Retry. Only then is outer given OK in the same
        // callback, so the loops end innermost first.
        innerResult = inner->showModal();
        outer->setModalResult(ui::ModalResult::OK);
    });
    EXPECT_EQ(outer->showModal(), ui::ModalResult::OK);
    EXPECT_EQ(innerResult, ui::ModalResult::Retry);
}

TEST_F(LifecycleTest, FormReleasedDuringItsOwnEventIsFreedAfterIt) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    int destroyed = 0;
    F_Sample->onDestroy = [&](QObject*) { ++destroyed; };
    bool aliveAfterRelease = false;
    F_Sample->onAction = [&] {
        // release() only schedules the deletion. Even processing messages here, inside the form's
        // own click handler, leaves the form and its button alive.
        F_Sample->release();
        app.processMessages();
        aliveAfterRelease = !F_Sample.isNull() && F_Sample->B_Acao->isVisible();
    };
    QTest::mouseClick(F_Sample->B_Acao, Qt::LeftButton);
    EXPECT_TRUE(aliveAfterRelease);
    EXPECT_EQ(destroyed, 0);
    // Delivering the posted deferred deletions after the click has returned frees the form.
    // onDestroy runs once, the QPointer clears, and the application drops the form from its list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(F_Sample.isNull());  // the module-wide variable empties
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(app.forms().empty());
}

TEST_F(LifecycleTest, ModelessCloseActions) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    ui::CloseAction action = ui::CloseAction::None;
    // The handler hands back whatever action the test has set for each close.
    F_Sample->onClose = [&](QObject*, ui::CloseAction& a) { a = action; };
    F_Sample->close();
    // With CloseAction::None the close is ignored and the form stays shown.
    EXPECT_TRUE(F_Sample->isVisible());

    action = ui::CloseAction::Hide;
    F_Sample->close();
    EXPECT_FALSE(F_Sample->isVisible());
    // Hide only hides the form. The object and the variable survive.
    EXPECT_FALSE(F_Sample.isNull());

    F_Sample->show();
    action = ui::CloseAction::Free;
    F_Sample->close();
    // Free schedules a deferred deletion, which empties the variable once it is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(F_Sample.isNull());
}

TEST_F(LifecycleTest, ApplicationFreesTheFormsItOwns) {
    QStringList order;
    {
        ui::Application module;
        QPointer<TF_Sample> a;
        QPointer<TF_Sample> b;
        module.createForm(a)->onDestroy = [&](QObject*) { order << "a"; };
        module.createForm(b)->onDestroy = [&](QObject*) { order << "b"; };
        // After mainWindow() has been asked for, the application reports a main window but does
        // not show it.
        module.mainWindow();
        EXPECT_TRUE(module.hasMainWindow());
        EXPECT_FALSE(module.mainWindow()->isVisible());
    }
    // Destroying the application frees its forms in creation order, and each form's onDestroy
    // still runs.
    EXPECT_EQ(order, QStringList({"a", "b"}));
}

// name becomes the test's parameter name (see the generator below), create builds a faulty form,
// and message is the exact what() text expected.
struct BadDescription {
    const char* name;
    std::function<void(ui::Application&)> create;
    const char* message;
};

class DescriptionErrorTest : public UiTest, public ::testing::WithParamInterface<BadDescription> {};

// createForm must throw EDescriptionError with the form name and the offending name. The failed
// form must not remain in the application's list.
TEST_P(DescriptionErrorTest, FailsAtCreationNamingFormAndName) {
    try {
        GetParam().create(app);
        FAIL() << "creation succeeded";
    } catch (const ui::EDescriptionError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    EXPECT_TRUE(app.forms().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, DescriptionErrorTest,
    ::testing::Values(
        BadDescription{"MissingHandler",
                       [](ui::Application& a) {
                           // TF_MissingHandler binds B_Acao to a handler name its class does not
                           // declare.
                           QPointer<TF_MissingHandler> f;
                           a.createForm(f);
                       },
                       "F_MissingHandler: handler 'B_AcaoClickMissing' not found (expected a Q_INVOKABLE "
                       "B_AcaoClickMissing(QObject*))"},
        BadDescription{"MissingComponent",
                       [](ui::Application& a) {
                           // TF_MissingComponent places a button under "ToolBar9", which no
                           // describe() adds.
                           QPointer<TF_MissingComponent> f;
                           a.createForm(f);
                       },
                       "F_MissingComponent: component 'ToolBar9' not found"}),
    [](const ::testing::TestParamInfo<BadDescription>& p) { return std::string(p.param.name); });

// KeyPressEvent handlers take (QObject*, QChar&). B_SairClick exists but takes only QObject*, so
// bind throws with the signature it expected.
TEST_F(LifecycleTest, HandlerWithAnotherSignatureIsRejected) {
    QPointer<TF_Sample> F_Sample;
    app.createForm(F_Sample);
    ui::KeyPressEvent event;
    try {
        event.bind(F_Sample, "B_SairClick");
        FAIL() << "bound";
    } catch (const ui::EDescriptionError& e) {
        EXPECT_STREQ(e.what(),
                     "F_Sample: handler 'B_SairClick' has another signature (expected a Q_INVOKABLE "
                     "B_SairClick(QObject*, QChar&))");
    }
}

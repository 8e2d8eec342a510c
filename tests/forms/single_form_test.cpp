// The single-window base on real widgets: the frame it builds, Enter moving
// through the controls, Esc reaching whatever B_Sair is bound to, and the
// creation handler processing the messages already queued.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "sample_single_form.h"
#include "ui/dialogs.h"

namespace {

// The key goes to whichever widget has focus, so each test sets the active control, or activates
// the window, before pressing.
void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

class SingleFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.setPresenter(std::make_shared<ui::RecordingPresenter>());
        // Every exception that reaches the application hook is kept, and TearDown fails the test
        // with one message per line.
        app.setExceptionHook([this](const std::exception& e, QObject*) { hooked << QString::fromUtf8(e.what()); });
        app.createForm(form);
        form->show();
        form->activateWindow();
        // A fatal assertion here stops the test when the window never becomes active, because key
        // clicks would then have no focus widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override { EXPECT_TRUE(hooked.isEmpty()) << hooked.join('\n').toStdString(); }

    ui::Application app;
    QPointer<TF_SampleSingle> form;
    QStringList hooked;
};

TEST_F(SingleFormTest, BuildsTheFrameWithTheExitButtonAtTheLeft) {
    EXPECT_EQ(form->name(), "F_SampleSingle");
    EXPECT_TRUE(form->keyPreview());
    EXPECT_EQ(form->Panel_ToolBar->height(), 37);
    EXPECT_EQ(form->ToolBar1->geometry().top(), 5);
    EXPECT_EQ(form->Panel_Separator_1->size(), QSize(1, 26));
    // QRect::right() is left + width - 1, so the exit button starts on the first pixel after the
    // separator.
    EXPECT_EQ(form->B_Sair->geometry().left(), form->Panel_Separator_1->geometry().right() + 1);
    EXPECT_EQ(form->B_Sair->size(), QSize(65, 26));
    EXPECT_EQ(form->B_Sair->caption(), "&Sair");
    EXPECT_EQ(form->B_Sair->hint(), "Fechar a tela");
    EXPECT_EQ(form->Sair1->keyShortcut(), QKeySequence(Qt::Key_Escape));
}

TEST_F(SingleFormTest, EnterMovesToTheNextControlAndWrapsAround) {
    form->setActiveControl(form->edtPrimeiro);
    press(Qt::Key_Return);
    EXPECT_EQ(form->activeControl(), form->edtLinhas);
    EXPECT_TRUE(form->edtPrimeiro->text().isEmpty());

    press(Qt::Key_Return);  // a memo takes the Enter as a new line
    EXPECT_EQ(form->activeControl(), form->edtLinhas);
    EXPECT_EQ(form->edtLinhas->toPlainText(), "\n");

    form->setActiveControl(form->grdDados);
    form->grdDados->setCurrentIndex(form->grdDados->model()->index(0, 2));
    press(Qt::Key_Return);  // from the last column to the first; the grid still gets the key
    EXPECT_EQ(form->grdDados->currentIndex().column(), 0);
    EXPECT_EQ(form->grdDados->entersReceived, 1);
    EXPECT_EQ(form->activeControl(), form->grdDados);

    form->setActiveControl(form->edtUltimo);
    press(Qt::Key_Return);  // from the last control back to the first
    EXPECT_EQ(form->activeControl(), form->edtPrimeiro);
}

TEST_F(SingleFormTest, EscFromAnyControlClosesThroughTheExitButton) {
    for (QWidget* control : std::initializer_list<QWidget*>{form->edtPrimeiro, form->edtLinhas, form->grdDados}) {
        SCOPED_TRACE(control->objectName().toStdString());
        form->log.clear();
        // Each pass shows and activates the form again, because the previous Esc hid it.
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->setActiveControl(control);
        press(Qt::Key_Escape);
        EXPECT_EQ(form->log, QStringList({"FormClose"}));
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(SingleFormTest, EscEndsAModalDisplay) {
    form->hide();
    // The zero-delay timer fires only once the event loop that showModal runs is turning, so the
    // Esc arrives while the modal display is waiting.
    QTimer::singleShot(0, [this] {
        form->setActiveControl(form->edtUltimo);
        QTest::keyClick(form->edtUltimo, Qt::Key_Escape);
    });
    EXPECT_EQ(form->showModal(), ui::ModalResult::Cancel);
}

TEST_F(SingleFormTest, ARederivedExitButtonGetsEscToo) {
    // With the click bound to a handler that does not close, Esc shows it goes through the
    // button's current handler: FormClose is never logged and the form stays visible.
    form->B_Sair->onClick.bind(form, "SairProprio");
    form->setActiveControl(form->edtPrimeiro);
    press(Qt::Key_Escape);
    EXPECT_EQ(form->log, QStringList({"SairProprio"}));
    EXPECT_TRUE(form->isVisible());
}

TEST(SingleFormCreation, ProcessesTheMessagesAlreadyQueuedOnce) {
    ui::Application app;
    int ran = 0;
    // The timer is queued before createForm, so ran being exactly 1 afterwards shows that creation
    // processed the pending events, and only once.
    QTimer::singleShot(0, [&] { ++ran; });
    QPointer<TF_SampleSingle> form;
    app.createForm(form);
    EXPECT_EQ(ran, 1);
}

}  // namespace

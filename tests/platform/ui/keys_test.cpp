// Keys on real widgets: Enter with key preview, memos, popup-menu shortcuts
// and their precedence, keys changed by handlers.
#include "ui_fixture.h"

using KeysTest = UiTest;

TEST_F(KeysTest, EnterMovesThroughTheFieldsAndWrapsButAMemoKeepsIt) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->edtPrimeiro->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), F_Sample->edtPrimeiro);

    type("12");
    press(Qt::Key_Return);  // swallowed by the form, focus to the memo
    EXPECT_EQ(F_Sample->edtPrimeiro->text(), "12");
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->memLinhas);

    type("7");
    press(Qt::Key_Return);  // the memo receives Enter: a new line
    type("8");
    EXPECT_EQ(F_Sample->memLinhas->lines(), QStringList({"7", "8"}));
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->memLinhas);

    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->edtUltimo);
    press(Qt::Key_Enter);  // keypad Enter too; from the last field to the first
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->edtPrimeiro);
    EXPECT_EQ(F_Sample->activeControl(), F_Sample->edtPrimeiro);
    EXPECT_TRUE(F_Sample->edtUltimo->text().isEmpty());
}

TEST_F(KeysTest, EnterWithNoFocusedControlGoesToTheFirstField) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->setKeyPreview(false);  // the form hears the key as its receiver
    F_Sample->edtUltimo->setFocus();
    F_Sample->setActiveControl(nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), F_Sample->edtPrimeiro);
}

TEST_F(KeysTest, MemoWithoutWantReturnsGetsNoNewLine) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->setKeyPreview(false);
    F_Sample->memLinhas->setWantReturns(false);
    QStringList seen;
    F_Sample->memLinhas->onKeyPress = [&](QObject*, QChar& key) { seen << QString::number(key.unicode()); };
    F_Sample->memLinhas->setFocus();
    type("1");
    press(Qt::Key_Return);
    type("2");
    EXPECT_EQ(F_Sample->memLinhas->lines(), QStringList({"12"}));
    EXPECT_EQ(seen, QStringList({"49", "13", "50"}));  // OnKeyPress still saw the Enter
}

TEST_F(KeysTest, ControlPopupMenuShortcutWinsOverParentMenuAndOwnKeyHandling) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    auto* own = F_Sample->findChild<ui::PopupMenu*>("PopupMenu3");
    ASSERT_NE(own, nullptr);
    QStringList log;
    auto* formItem = own->addItem("Atualizar1", "Atualizar", QKeySequence(Qt::Key_F5));
    formItem->onClick = [&](QObject*) { log << "form menu"; };
    ui::PopupMenu editMenu(F_Sample);
    auto* editItem = editMenu.addItem("Localizar1", "Localizar", QKeySequence(Qt::Key_F5));
    editItem->onClick = [&](QObject* sender) { log << "edit menu " + sender->objectName(); };
    F_Sample->edtPrimeiro->setPopupMenu(&editMenu);
    F_Sample->edtPrimeiro->onKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        log << "edit key " + QString::number(key);
    };
    F_Sample->onKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { log << "preview " + QString::number(key); };

    F_Sample->edtPrimeiro->setFocus();
    press(Qt::Key_F5);
    EXPECT_EQ(log, QStringList({"edit menu Localizar1"}));

    log.clear();
    F_Sample->edtUltimo->setFocus();  // no menu of its own: the form's
    press(Qt::Key_F5);
    EXPECT_EQ(log, QStringList({"form menu"}));

    log.clear();
    F_Sample->edtPrimeiro->setFocus();
    press(Qt::Key_F6);  // no shortcut: preview first, then the control
    EXPECT_EQ(log, QStringList({"preview " + QString::number(Qt::Key_F6), "edit key " + QString::number(Qt::Key_F6)}));

    log.clear();
    editItem->setEnabled(false);  // a disabled item leaves the key to the parent's menu
    press(Qt::Key_F5);
    EXPECT_EQ(log, QStringList({"form menu"}));
}

// The error dialog's memo: Enter is the shortcut of its menu's "Fechar".
TEST_F(KeysTest, MenuShortcutOnEnterBeatsTheMemosNewLine) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    ui::PopupMenu memoMenu(F_Sample);
    int closes = 0;
    memoMenu.addItem("Fechar1", "Fechar", QKeySequence(Qt::Key_Return))->onClick = [&](QObject*) { ++closes; };
    F_Sample->memLinhas->setPopupMenu(&memoMenu);
    F_Sample->memLinhas->setFocus();
    type("x");
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(F_Sample->memLinhas->toPlainText(), "x");
}

TEST_F(KeysTest, EscClicksTheExitButtonAsRebound) {
    QPointer<TF_SampleChild> F_SampleChild;
    showForm(F_SampleChild);
    F_SampleChild->edtUltimo->setFocus();
    press(Qt::Key_Escape);
    EXPECT_EQ(F_SampleChild->log.filter("Click").mid(1), QStringList({"B_SairChildClick", "B_SairClick"}));
    EXPECT_FALSE(F_SampleChild->isVisible());
}

TEST_F(KeysTest, HandlersChangeOrSwallowTheKey) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    F_Sample->onKeyPress = [](QObject*, QChar& key) {
        if (key == QChar('a')) key = QChar('b');  // preview changes it
    };
    F_Sample->edtPrimeiro->onKeyPress = [](QObject*, QChar& key) {
        if (key == QChar('x')) key = QChar();  // the control swallows it
    };
    F_Sample->edtPrimeiro->setFocus();
    type("axc");
    EXPECT_EQ(F_Sample->edtPrimeiro->text(), "bc");
}

// A custom edit control on the toolkit's base: key, focus and paint hooks.
#include "ui_fixture.h"

using CustomEditTest = UiTest;

TEST_F(CustomEditTest, KeyFocusAndPaintHooks) {
    QPointer<TF_Custom> F_Custom;
    showForm(F_Custom);
    UpperEdit* edit = F_Custom->edtCodigo;
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);

    press(Qt::Key_Tab);  // empty: the control keeps the focus, OnExit does not fire
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(F_Custom->log.isEmpty());

    QStringList seen;
    edit->onKeyPress = [&](QObject*, QChar& key) { seen << QString(key); };
    type("ab1");
    EXPECT_EQ(edit->text(), "AB1");
    EXPECT_EQ(seen, QStringList({"a", "b", "1"}));  // OnKeyPress saw the typed keys

    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), F_Custom->edtOutro);
    EXPECT_EQ(F_Custom->log, QStringList({"edtCodigoExit"}));

    const int before = edit->paints;
    edit->repaint();
    EXPECT_GT(edit->paints, before);
}

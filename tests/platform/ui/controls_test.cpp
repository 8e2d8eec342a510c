// Controls and window properties as descriptions set them.
#include <QScreen>

#include "ui_fixture.h"

using ControlsTest = UiTest;

TEST_F(ControlsTest, WindowPropertiesAndAlignedFrame) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    EXPECT_EQ(F_Sample->size(), QSize(398, 210));
    EXPECT_EQ(F_Sample->minimumSize(), F_Sample->maximumSize());  // single border: fixed
    const QRect screen = F_Sample->screen()->availableGeometry();
    // The frame, not the client area, is centered on the available geometry, and one pixel of
    // slack absorbs the rounding of QRect::center on odd sizes.
    EXPECT_LE(std::abs(F_Sample->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(F_Sample->frameGeometry().center().y() - screen.center().y()), 1);
    // The top-aligned tool bar panel spans the window; buttons sit left to right.
    EXPECT_EQ(F_Sample->Panel_ToolBar->geometry(), QRect(0, 0, 398, 37));
    EXPECT_EQ(F_Sample->B_Sair->size(), QSize(65, 26));
    EXPECT_EQ(F_Sample->B_Acao->size(), QSize(70, 26));
    EXPECT_EQ(F_Sample->B_Sair->x(), 8);  // after the 8 px divider
    // The second button starts where the first ends, 8 + 65 = 73, so the buttons sit with no gap
    // between them.
    EXPECT_EQ(F_Sample->B_Acao->x(), 8 + 65);
    EXPECT_EQ(F_Sample->B_Sair->font().pixelSize(), 11);
    EXPECT_TRUE(F_Sample->B_Sair->font().bold());
    EXPECT_EQ(F_Sample->B_Sair->palette().color(QPalette::ButtonText), QColor("navy"));
    F_Sample->B_Sair->hide();  // hidden buttons take no room
    // Events are processed so the layout reruns after the hide; B_Acao then moves into the freed
    // slot at x = 8.
    QApplication::processEvents();
    EXPECT_EQ(F_Sample->B_Acao->x(), 8);
}

TEST_F(ControlsTest, RadioGroupComboAndMemo) {
    QPointer<TF_Sample> F_Sample;
    showForm(F_Sample);
    auto* group = new ui::RadioGroup(F_Sample);
    group->setItems({"Por código", "Por Ordem Alfabética"});
    group->setItemIndex(0);
    group->setGeometry(131, 217, 185, 53);
    group->show();
    int clicks = 0;
    // The handler receives the group itself as sender, not the inner radio button that was
    // clicked.
    group->onClick = [&](QObject* sender) {
        EXPECT_EQ(sender, group);
        ++clicks;
    };
    QTest::mouseClick(group->button(1), Qt::LeftButton);
    EXPECT_EQ(group->itemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // Replacing the items with a list of the same length keeps index 1 instead of resetting the
    // selection.
    group->setItems({"By code", "Alphabetical"});  // translated: the choice stays
    EXPECT_EQ(group->itemIndex(), 1);

    auto* combo = new ui::ComboBox(F_Sample);
    combo->setItems({"Iniciado", "Finalizado", "Contendo"});
    combo->setItemIndex(2);
    EXPECT_EQ(combo->currentText(), "Contendo");
    // With one item, the old index 2 is out of range, so the selection clears to -1 rather than
    // clamping to 0.
    combo->setItems({"A"});
    EXPECT_EQ(combo->itemIndex(), -1);

    ui::Memo* memo = F_Sample->memLinhas;
    // The inner blank line is kept as an empty entry, but the trailing newline adds no empty last
    // line.
    memo->setText("10\n\n20\n");
    EXPECT_EQ(memo->lines(), QStringList({"10", "", "20"}));
    // Empty text gives no lines at all, not one empty line.
    memo->setText("");
    EXPECT_TRUE(memo->lines().isEmpty());
}

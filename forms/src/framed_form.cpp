/*
 * Builds the white tool bar strip across the top of a framed form and gives its tool buttons one
 * look.
 */
#include "forms/framed_form.h"

namespace forms {

void FramedForm::describeToolBarFrame() {
    // Panel_ToolBar is 37 high and holds a 5-high top strip, the 30-high ToolBar1 and a 3-high
    // bottom line, all sized to the form's width at this moment.
    Panel_ToolBar = add<ui::Panel>("Panel_ToolBar");
    Panel_ToolBar->resize(width(), 37);
    Panel_ToolBar->setBevel(false);
    Panel_ToolBar->setColor(Qt::white);
    Panel_ToolBar->setAlign(ui::Align::Top);

    Panel_TopToolBar = add<ui::Panel>("Panel_TopToolBar", "Panel_ToolBar");
    Panel_TopToolBar->resize(width(), 5);
    Panel_TopToolBar->setBevel(false);
    Panel_TopToolBar->setColor(Qt::white);
    Panel_TopToolBar->setAlign(ui::Align::Top);

    ToolBar1 = add<ui::ToolBar>("ToolBar1", "Panel_ToolBar");
    ToolBar1->resize(width(), 30);
    ToolBar1->setButtonSize(70, 26);
    ToolBar1->setColor(Qt::white);
    ToolBar1->setAlign(ui::Align::Top);

    Bevel_Panel = add<ui::Bevel>("Bevel_Panel", "Panel_ToolBar");
    Bevel_Panel->resize(width(), 3);
    Bevel_Panel->setShape(ui::Bevel::Shape::BottomLine);
    Bevel_Panel->setAlign(ui::Align::Bottom);
}

void FramedForm::styleToolButton(ui::SpeedButton* button, const QString& caption, const QString& hint) {
    button->setCaption(caption);
    button->setHint(hint);
    // Buttons 65 wide fit within the 70 by 26 button size that describeToolBarFrame gives the tool
    // bar.
    button->setFixedSize(65, 26);
    button->setFont(ui::makeFont("MS Sans Serif", -11, true));
    ui::setTextColor(button, QColor("navy"));
}

}  // namespace forms

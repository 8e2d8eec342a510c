#pragma once
// The frame the module's windows share: a white tool bar strip across the top.
// Panel_ToolBar (aligned to the top, 37 px, white, no bevel) holds
// Panel_TopToolBar (a white 5 px strip), ToolBar1 (30 px high, buttons 70 x 26,
// white) and Bevel_Panel (a 3 px bottom line). Forms that declare this frame
// themselves call describeToolBarFrame() from their describe() and then add
// their buttons under "ToolBar1".
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/speed_button.h"
#include "ui/tool_bar.h"

namespace forms {

class FramedForm : public ui::Form {
    Q_OBJECT
public:
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;

protected:
    void describeToolBarFrame();
    // The look of the frame's speed buttons: 65 x 26, flat, bold navy caption.
    static void styleToolButton(ui::SpeedButton* button, const QString& caption, const QString& hint);
};

}  // namespace forms

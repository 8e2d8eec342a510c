/*
 * A flat tool button that never takes the focus, so clicking it leaves the form's active control
 * in place. Clicks fire onClick under dispatchGuarded; a glyph puts the text under the icon.
 */
#include "ui/speed_button.h"

#include "ui/application.h"

namespace ui {

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent), Control(this) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QAbstractButton::clicked, this, [this] { dispatchGuarded(this, [this] { onClick(this); }); });
}

void SpeedButton::setGlyph(const QIcon& glyph) {
    setIcon(glyph);
    setToolButtonStyle(glyph.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
}

void SpeedButton::performClick() {
    // Disabled buttons ignore it, as clicks do.
    if (isEnabled()) onClick(this);
}

}  // namespace ui

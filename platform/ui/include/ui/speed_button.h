#pragma once
#include <QIcon>
#include <QToolButton>

#include "ui/control.h"

namespace ui {

// Flat tool button with a caption under its glyph area and a hint. It never
// takes the focus, so clicking it leaves the focused control's exit handling
// to the click handler (Form::setActiveControl(nullptr)).
class SpeedButton : public QToolButton, public Control {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString hint READ hint WRITE setHint)
public:
    explicit SpeedButton(QWidget* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    QString hint() const { return toolTip(); }
    void setHint(const QString& hint) { setToolTip(hint); }
    void setFlat(bool flat) { setAutoRaise(flat); }
    void setGlyph(const QIcon& glyph);

    // Runs the OnClick handler now, as a click in code: exceptions pass to
    // the caller. A mouse or keyboard click goes through the exception guard.
    void performClick();
    bool clicksOnMouseRelease() const override { return false; }
};

}  // namespace ui

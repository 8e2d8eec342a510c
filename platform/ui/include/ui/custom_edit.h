#pragma once
// Base for edit controls that paint, take and leave the focus and filter keys
// their own way (the numeric edit is one). Override the hooks:
//   enterControl()  focus gained from another control; call the base to fire OnEnter
//   exitControl()   focus about to leave; return false to keep it (OnExit then
//                   does not fire); call the base to fire OnExit
//   keyPress(key)   typed character after the form's key preview; call the base
//                   to fire OnKeyPress, then change or clear key (0 drops it)
//   paint(event)    painting; the default paints the plain edit
//   mousePressed(event)  mouse button pressed; the default is the edit's own
// Every hook runs inside the application's exception guard.
#include <QLineEdit>

#include "ui/control.h"

namespace ui {

class CustomEdit : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit CustomEdit(QWidget* parent);

protected:
    virtual void paint(QPaintEvent* event);
    virtual void mousePressed(QMouseEvent* event);

    void paintEvent(QPaintEvent* event) final;
    void mousePressEvent(QMouseEvent* event) final;
};

}  // namespace ui

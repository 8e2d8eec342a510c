#pragma once
// The part every control of a form shares: its events, its popup menu, its
// alignment inside the parent, and the hooks the form's focus and key
// dispatch call. A control class derives from a Qt widget and from Control.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include "ui/event.h"

namespace ui {

class PopupMenu;

// Placement inside the parent: stacked against the top or bottom edge, or
// filling what remains; None keeps the designed geometry.
enum class Align { None, Top, Bottom, Client };

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    NotifyEvent onEnter;
    NotifyEvent onExit;
    NotifyEvent onClick;
    NotifyEvent onDblClick;
    NotifyEvent onChange;
    KeyEvent onKeyDown;
    KeyPressEvent onKeyPress;

    QWidget* widget() const { return self_; }

    PopupMenu* popupMenu() const;
    void setPopupMenu(PopupMenu* menu);

    Align align() const { return align_; }
    void setAlign(Align align);

    // Hooks called by the form. Defaults fire the matching event with the
    // control as Sender; custom controls override them and call the base at
    // the point where the event belongs.
    virtual void enterControl();  // focus arrived from another control
    virtual bool exitControl();   // focus leaves; false refuses and keeps it
    virtual void keyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void keyPress(QChar& key);  // after the form's key preview
    // Controls that report clicks through their own signal answer false.
    virtual bool clicksOnMouseRelease() const { return true; }

    // The control that owns w: w itself or its nearest ancestor that is a
    // Control (compound widgets have inner children); null when none.
    static Control* of(QWidget* w);

protected:
    explicit Control(QWidget* self) : self_(self) {}

private:
    QWidget* self_;
    QPointer<QObject> menu_;
    bool menuHooked_ = false;
    Align align_ = Align::None;
};

// A font as descriptions give it: a negative height is in pixels (-11 for the
// usual dialog font), a positive one in points.
QFont makeFont(const QString& family, int height, bool bold = false);
// Text colour of a control ("navy" captions).
void setTextColor(QWidget* widget, const QColor& color);

// Lays out the aligned children of parent (top, bottom, then client), in
// creation order, inside parent's contents rectangle.
void arrangeAlignedChildren(QWidget* parent);

}  // namespace ui

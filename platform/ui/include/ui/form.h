#pragma once
// Forms: the windows of a module.
//
// Describing a form. A form class derives from ui::Form (or from another form
// class), carries Q_OBJECT, declares its components as member pointers and its
// event handlers as Q_INVOKABLE members named after component and event
// (B_SairClick(QObject* sender), FormKeyPress(QObject* sender, QChar& key)),
// and has one public, non-virtual describe() that builds the whole window:
//
//   void TF_Single::describe() {
//       TF_Global::describe();                      // the base part first
//       setName("F_Single");
//       setKeyPreview(true);
//       B_Sair = add<ui::SpeedButton>("B_Sair", "ToolBar1");
//       B_Sair->setCaption("&Sair");
//       bind(B_Sair->onClick, "B_SairClick");       // handler found by name
//       bind(onKeyPress, "FormKeyPress");
//   }
//
// add() places a component under the form or under a named component (under
// a ToolBar it joins the row of buttons), bind() finds the handler in the
// form's meta-object (the most derived class wins), component() finds an
// inherited component to change it. addPopupMenu() makes a menu whose items
// (PopupMenu::addItem with a shortcut) are bound like any event;
// setPopupMenu() gives it to the form or to a control. addTranslator()
// returns the form's translator: entries (component, "caption"/"hint"/...,
// three texts) are written at creation and whenever the language of the
// application's dispatcher changes. A name that does not exist, or a
// component added twice, throws ui::EDescriptionError naming the form and the
// name.
//
// Creating. Application::createForm(variable) constructs the object, runs
// describe() (base and derived parts, handlers bound), applies the form's
// translators, stores the form in the module-wide variable (a QPointer, so it
// empties when the form is freed) and only then fires OnCreate (an exception
// there goes to the exception hook; the form stays created).
//
// Showing. showModal() runs a nested loop until a modal result is set or the
// window is closed (which gives Cancel) and returns the result; show() is
// modeless; close() is the ordinary close request (OnCloseQuery, OnClose with
// its action: Hide, Free, None). release() frees the form after its pending
// events; free() at once. Both fire OnDestroy first.
//
// Keys. For each key the popup menu of the focused control or of its nearest
// parent that has one gets the first chance (shortcuts); then, with key
// preview on, the form's OnKeyDown/OnKeyPress; then the control's. A handler
// that sets the key to 0 swallows it, one that changes it changes what the
// control receives. Key codes are Qt's (Qt::Key_F3, Qt::Key_Return); typed
// characters are QChars ('\r' for Enter, 27 for Esc). A widget of another
// layer (a data grid) takes part by deriving from ui::Control as well.
//
// Focus. When the focus moves between controls the old control's OnExit runs
// first; if it raises, the exception goes to the exception hook (the silent
// abort is dropped) and the focus goes back. setActiveControl(nullptr) runs
// the exit handling at once and lets its exception reach the caller. Code
// that gives a control the focus calls setActiveControl(control) too, so a
// failing exit check stops it; QWidget::setFocus would report to the hook
// and let the caller go on.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "ui/control.h"
#include "ui/errors.h"
#include "ui/event.h"
#include "ui/modal_result.h"

class QEventLoop;
class QKeyEvent;

namespace i18n {
class Translator;
}

namespace ui {

class Application;
class PopupMenu;
class ToolBar;

enum class Position { Designed, ScreenCenter };
enum class BorderStyle { None, Single, Sizeable, Dialog };
enum BorderIcon { SystemMenu = 1, Minimize = 2, Maximize = 4 };

class Form : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    Form();
    ~Form() override;

    // The base description: an empty window. Derived forms hide it with their own.
    void describe() {}

    Application& application() const;
    Application* applicationOrNull() const { return application_; }

    // Window properties.
    QString name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setClientSize(int width, int height);
    void setDesignedPosition(int left, int top);
    Position position() const { return position_; }
    void setPosition(Position position) { position_ = position; }
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style);
    void setBorderIcons(int icons);  // BorderIcon flags
    void setColor(const QColor& color);
    void setMaximized(bool on);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    PopupMenu* popupMenu() const;
    void setPopupMenu(PopupMenu* menu);

    // Events; Sender is the form.
    NotifyEvent onCreate;
    NotifyEvent onShow;
    NotifyEvent onDestroy;
    KeyEvent onKeyDown;
    KeyPressEvent onKeyPress;
    CloseEvent onClose;
    CloseQueryEvent onCloseQuery;

    // Display.
    ModalResult showModal();
    bool isShownModal() const { return modalLoop_ != nullptr; }
    ModalResult modalResult() const { return modalResult_; }
    // Setting a result other than None ends the modal display (unless
    // OnCloseQuery refuses or OnClose answers None).
    void setModalResult(ModalResult result);
    void release();  // deferred: freed once its pending events are processed
    void free();     // now

    // Focus.
    QWidget* activeControl() const { return activeControl_; }
    // Moves the focus to control, running the old control's exit handling
    // first; with nullptr the focus leaves every control. Exceptions from
    // the exit handling reach the caller and the focus stays.
    void setActiveControl(QWidget* control);
    // Focus to the next (or previous) control in tab order, wrapping around.
    void selectNext(bool forward = true);

    // Called by the application's input filter.
    bool dispatchKey(QWidget* receiver, QKeyEvent* event);
    void dispatchFocusIn(QWidget* receiver);

    // Runs by Application::createForm after describe().
    void attachTo(Application& application);
    void finishDescription();
    void fireCreate();

protected:
    // Description helpers (use inside describe()).
    template <class C>
    C* add(const QString& name, const QString& parentName = {}) {
        C* c = new C(containerFor(name, parentName));
        c->setObjectName(name);
        placeComponent(c);
        return c;
    }
    template <class C>
    C* component(const QString& name) const {
        C* c = dynamic_cast<C*>(findComponent(name));
        if (!c) missingComponent(name);
        return c;
    }
    template <class... A>
    void bind(Event<A...>& event, const char* handler) {
        event.bind(this, handler);
    }
    PopupMenu* addPopupMenu(const QString& name);
    i18n::Translator* addTranslator(const QString& name);
    // Tab order of the named controls, first to last.
    void setTabOrder(const QStringList& names);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* containerFor(const QString& name, const QString& parentName);
    void placeComponent(QWidget* component);
    QObject* findComponent(const QString& name) const;
    [[noreturn]] void missingComponent(const QString& name) const;
    void moveFocus(QWidget* target, Qt::FocusReason reason);
    bool leaveActiveControl();
    void adoptFocus();
    void fireDestroy();
    void applyWindowFlags();
    bool tryEndModal();

    Application* application_ = nullptr;
    Position position_ = Position::Designed;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    int borderIcons_ = SystemMenu | Minimize | Maximize;
    int tag_ = 0;
    bool keyPreview_ = false;
    bool shownOnce_ = false;
    bool destroyFired_ = false;
    bool inFocusChange_ = false;
    bool replayingKey_ = false;
    bool modalDone_ = false;
    QPointer<QObject> popupMenu_;
    QPointer<QWidget> activeControl_;
    ModalResult modalResult_ = ModalResult::None;
    QEventLoop* modalLoop_ = nullptr;
};

}  // namespace ui

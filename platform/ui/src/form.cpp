/*
 * Runs a module's top-level window: it builds named components from a description, turns the
 * border style and icons into Qt window flags, and routes show, close, destroy, focus and key
 * events to the form's and controls' handlers through the application's dispatch. showModal runs a
 * nested event loop on the stack, and setModalResult or a close ends it after the same close query
 * that closeEvent runs. The form tracks the active control, so a focus change first runs the old
 * control's exit handling and can be refused. Two flags stop re-entry: inFocusChange_ while the
 * form moves the focus itself, and replayingKey_ while a changed key is re-sent.
 */
#include "ui/form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>

#include "i18n/translator.h"
#include "ui/application.h"
#include "ui/popup_menu.h"
#include "ui/tool_bar.h"

namespace ui {

namespace {
// Sets a flag for the lifetime of a scope; nests.
class FlagScope {
public:
    // Keeps the earlier value so nested scopes restore it. dispatchFocusIn sets the flag and then
    // leaveActiveControl sets it again; the inner destructor puts back true, not false.
    explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = before_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

// Key 0 (an unknown key) counts too. For all of these, dispatchKey leaves the event to Qt.
bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == 0;
}
}  // namespace

Form::Form() : QWidget(nullptr) {
    // A module's windows never end the host's event loop.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Gives the window flags of the default border style and icons before the first show.
    applyWindowFlags();
}

Form::~Form() {
    // Destroyed during showModal: ending the nested loop lets showModal return, where its QPointer
    // is then null and it returns Cancel.
    if (modalLoop_) modalLoop_->exit(0);
}

Application& Form::application() const {
    // Only attachTo sets application_; without it, every call that needs the application throws,
    // naming the form.
    if (!application_)
        throw EInvalidOperation(QString("%1: form was not created by an application object")
                                    .arg(objectName())
                                    .toStdString());
    return *application_;
}

void Form::attachTo(Application& application) { application_ = &application; }

// ---- window properties ----------------------------------------------------

void Form::setClientSize(int width, int height) {
    // After the first show, a non-sizeable form has a fixed size (showEvent), so a plain resize
    // would be held by the minimum and maximum sizes.
    if (shownOnce_ && borderStyle_ != BorderStyle::Sizeable)
        setFixedSize(width, height);
    else
        resize(width, height);
}

void Form::setDesignedPosition(int left, int top) {
    // Marks the position as chosen, so showEvent does not centre the form.
    position_ = Position::Designed;
    move(left, top);
}

void Form::setBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    applyWindowFlags();
}

void Form::setBorderIcons(int icons) {
    borderIcons_ = icons;
    applyWindowFlags();
}

// Builds the flags afresh each time. Example: Single style with SystemMenu|Maximize gives title,
// system menu and close button, but no maximize button, which needs Sizeable; Dialog never gets
// minimize.
void Form::applyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (borderStyle_ == BorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (borderIcons_ & SystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((borderIcons_ & Minimize) && borderStyle_ != BorderStyle::Dialog) flags |= Qt::WindowMinimizeButtonHint;
        if ((borderIcons_ & Maximize) && borderStyle_ == BorderStyle::Sizeable)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    const bool visible = isVisible();
    // Qt hides a visible widget whose window flags change, so it is shown again.
    setWindowFlags(flags);
    if (visible) show();
}

void Form::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without auto-fill the Window colour of the palette is not painted.
    setAutoFillBackground(true);
}

void Form::setMaximized(bool on) {
    // Changes only the maximized bit, keeping minimized or full-screen bits as they are.
    setWindowState(on ? (windowState() | Qt::WindowMaximized) : (windowState() & ~Qt::WindowMaximized));
}

PopupMenu* Form::popupMenu() const { return static_cast<PopupMenu*>(popupMenu_.data()); }

void Form::setPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

// ---- description ------------------------------------------------------------

QObject* Form::findComponent(const QString& name) const {
    // findChild searches all descendants, so names inside nested containers are found; an empty
    // name never matches.
    if (name.isEmpty()) return nullptr;
    return findChild<QObject*>(name);
}

void Form::missingComponent(const QString& name) const {
    throw EDescriptionError(QString("%1: component '%2' not found").arg(objectName(), name).toStdString());
}

// Checks that a new name is unused anywhere in the form and returns its parent: the form for an
// empty parent name, else the named widget. An unknown or non-widget parent throws through
// missingComponent.
QWidget* Form::containerFor(const QString& name, const QString& parentName) {
    if (name.isEmpty() || findComponent(name))
        throw EDescriptionError(
            QString("%1: component name '%2' is empty or already used").arg(objectName(), name).toStdString());
    if (parentName.isEmpty()) return this;
    auto* parent = qobject_cast<QWidget*>(findComponent(parentName));
    if (!parent) missingComponent(parentName);
    return parent;
}

void Form::placeComponent(QWidget* component) {
    // Only components inside the form are placed. Tool bar children join its layout, and a child
    // added to an already visible parent stays hidden until shown.
    if (component->isWindow()) return;
    QWidget* parent = component->parentWidget();
    if (auto* bar = qobject_cast<ToolBar*>(parent)) bar->addItem(component);
    if (parent->isVisible()) component->show();
}

PopupMenu* Form::addPopupMenu(const QString& name) {
    // Called only for the name check; the container is the form.
    containerFor(name, {});
    auto* menu = new PopupMenu(this);
    menu->setObjectName(name);
    return menu;
}

i18n::Translator* Form::addTranslator(const QString& name) {
    containerFor(name, {});
    return new i18n::Translator(this, name);
}

void Form::setTabOrder(const QStringList& names) {
    // Links neighbours: names A, B, C give A→B and B→C; fewer than two names do nothing.
    for (qsizetype i = 1; i < names.size(); ++i)
        QWidget::setTabOrder(component<QWidget>(names.at(i - 1)), component<QWidget>(names.at(i)));
}

void Form::finishDescription() {
    arrangeAlignedChildren(this);
    const auto translators = findChildren<i18n::Translator*>(Qt::FindDirectChildrenOnly);
    for (i18n::Translator* t : translators) {
        // A translator without its own dispatcher uses the application's, when there is one;
        // language errors come out as description errors.
        if (!t->dispatcher() && application_) t->setDispatcher(application_->dispatcher());
        try {
            t->apply(true);
        } catch (const i18n::ELanguageError& e) {
            throw EDescriptionError(e.what());
        }
    }
}

void Form::fireCreate() {
    dispatchGuarded(this, [this] { onCreate(this); });
}

// ---- display ------------------------------------------------------------------

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Done once: the first show freezes a non-sizeable form's size and centres a ScreenCenter
    // form.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (borderStyle_ != BorderStyle::Sizeable) setFixedSize(size());
        if (position_ == Position::ScreenCenter) {
            if (QScreen* s = screen()) {
                QRect frame = frameGeometry();
                // Centres the frame, decorations included, on the screen's available area.
                frame.moveCenter(s->availableGeometry().center());
                move(frame.topLeft());
            }
        }
    }
    // Only shows caused by the program fire onShow; spontaneous ones, sent by the window system,
    // do not.
    if (!event->spontaneous()) dispatchGuarded(this, [this] { onShow(this); });
}

void Form::closeEvent(QCloseEvent* event) {
    // Ignored first, so refusal, None, Minimize, an exception or the modal case all leave the
    // window open.
    event->ignore();
    dispatchGuarded(this, [&] {
        if (modalLoop_) {
            // A close while modal becomes Cancel; setModalResult runs the close query, and
            // showModal hides the form.
            setModalResult(ModalResult::Cancel);
            return;
        }
        bool canClose = true;
        onCloseQuery(this, canClose);
        if (!canClose) return;
        CloseAction action = CloseAction::Hide;
        onClose(this, action);
        switch (action) {
        case CloseAction::Hide: event->accept(); break;
        case CloseAction::Free:
            event->accept();
            // Accepted before release, which only schedules the deletion.
            release();
            break;
        case CloseAction::Minimize: showMinimized(); break;
        case CloseAction::None: break;
        }
    });
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeAlignedChildren(this);
}

ModalResult Form::showModal() {
    // The form must be hidden and not modal already. Without a display nobody could end the loop,
    // so it refuses.
    if (modalLoop_ || isVisible())
        throw EInvalidOperation(QString("%1: cannot make a visible window modal").arg(objectName()).toStdString());
    if (application_ && application_->unattended())
        throw EInvalidOperation(
            QString("%1: a modal window cannot be shown without a display (nobody could close it)")
                .arg(objectName())
                .toStdString());
    QEventLoop loop;
    modalLoop_ = &loop;
    // modalDone_ is reset because handlers run by show(), such as onShow, may already end the
    // modal state; exec is then skipped, since exit before exec would not stop it.
    modalDone_ = false;
    modalResult_ = ModalResult::None;
    setWindowModality(Qt::ApplicationModal);
    QPointer<Form> self(this);
    show();
    activateWindow();
    if (self && !modalDone_) loop.exec(QEventLoop::DialogExec);
    // Deleted inside the loop, by Free or the destructor: no member may be touched.
    if (!self) return ModalResult::Cancel;  // freed while shown
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void Form::setModalResult(ModalResult result) {
    modalResult_ = result;
    // The result is stored but ends nothing unless a modal loop runs, has not ended yet, and the
    // result is not None.
    if (!modalLoop_ || modalDone_ || result == ModalResult::None) return;
    try {
        // A refused or failed close leaves None, so the next close can still set a result.
        if (!tryEndModal()) modalResult_ = ModalResult::None;
    } catch (...) {
        modalResult_ = ModalResult::None;
        throw;
    }
}

// Runs the close query and onClose as closeEvent does; None or a refusal keep the loop running,
// Minimize ends it like Hide, and Free also schedules the deletion.
bool Form::tryEndModal() {
    bool canClose = true;
    onCloseQuery(this, canClose);
    if (!canClose) return false;
    CloseAction action = CloseAction::Hide;
    onClose(this, action);
    if (action == CloseAction::None) return false;
    modalDone_ = true;
    modalLoop_->exit(0);
    if (action == CloseAction::Free) release();
    return true;
}

// Deferred, so the form outlives the handler now running; event() then fires onDestroy.
void Form::release() { deleteLater(); }

void Form::free() {
    // Fires onDestroy before the immediate delete; destroyFired_ keeps it to one call.
    fireDestroy();
    delete this;
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::DeferredDelete) fireDestroy();
    return QWidget::event(event);
}

void Form::fireDestroy() {
    if (destroyFired_) return;
    destroyFired_ = true;
    // Without an application onDestroy never runs.
    if (application_) application_->dispatch(this, [this] { onDestroy(this); });
}

// ---- focus ----------------------------------------------------------------------

bool Form::leaveActiveControl() {
    // True when there is no active control or it is not a Control. The busy flag keeps focus moves
    // made by exitControl out of dispatchFocusIn.
    auto* control = activeControl_ ? dynamic_cast<Control*>(activeControl_.data()) : nullptr;
    if (!control) return true;
    FlagScope busy(inFocusChange_);
    return control->exitControl();
}

void Form::adoptFocus() {
    QWidget* focus = focusWidget();
    QWidget* now = nullptr;
    if (focus && focus != this) {
        // Control::of maps the focused widget to its control, so focus inside a control's parts
        // counts as that control; the form itself counts as none.
        Control* c = Control::of(focus);
        now = c ? c->widget() : focus;
    }
    if (now == activeControl_) return;
    activeControl_ = now;
    // enterControl runs only when the active control really changed.
    if (auto* c = now ? dynamic_cast<Control*>(now) : nullptr)
        dispatchGuarded(now, [c] { c->enterControl(); });
}

void Form::dispatchFocusIn(QWidget* receiver) {
    // Ignores focus moves the form makes itself, and moves onto the form or within the active
    // control.
    if (inFocusChange_) return;
    Control* c = Control::of(receiver);
    QWidget* next = receiver == this ? nullptr : (c ? c->widget() : receiver);
    if (!next || next == activeControl_) return;
    // The user moved the focus (Tab, click): the old control's exit handling
    // runs now; if it raises or refuses, the focus goes back to it.
    // The focus is back on it before the exception is reported: the report
    // may be a modal window, and when it closes the focus must return to the
    // control that refused, not to the one that would run the check again.
    QPointer<QWidget> old = activeControl_;
    bool mayLeave = true;
    std::exception_ptr failure;
    {
        FlagScope busy(inFocusChange_);
        try {
            mayLeave = leaveActiveControl();
        } catch (...) {
            failure = std::current_exception();
        }
        if ((failure || !mayLeave) && old) old->setFocus(Qt::OtherFocusReason);
    }
    // Reported after the flag is restored, so a report window can move the focus normally.
    if (failure) application().handleException(failure, old.data());
    if (failure || !mayLeave) return;
    adoptFocus();
}

void Form::setActiveControl(QWidget* control) {
    if (control == activeControl_) return;
    QWidget* focusBefore = focusWidget();
    // When the exit handling refuses, the active control and focus stay.
    if (!leaveActiveControl()) return;
    if (!control) {
        activeControl_ = nullptr;
        // An exit handler that gave another control the focus keeps it there.
        if (QWidget* moved = focusWidget(); moved && moved != focusBefore) {
            adoptFocus();
            return;
        }
        if (QWidget* focus = focusWidget()) {
            FlagScope busy(inFocusChange_);
            focus->clearFocus();
        }
        return;
    }
    {
        FlagScope busy(inFocusChange_);
        // The busy flag stops dispatchFocusIn from running the exit handling a second time.
        control->setFocus(Qt::OtherFocusReason);
    }
    adoptFocus();
}

void Form::selectNext(bool forward) {
    // Starts at the active control, or at the form when there is none, and stops on coming back to
    // it.
    QWidget* start = activeControl_ ? activeControl_.data() : this;
    QWidget* w = start;
    // The focus chain is circular; the bound only protects against a broken one.
    for (int guard = 0; guard < 100000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) return;
        if (w == this || w->window() != this) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this)) continue;
        // Skips focus proxies and widgets inside the current control, so Tab leaves a control made
        // of several widgets.
        if (w->focusProxy() || (start != this && start->isAncestorOf(w))) continue;
        setActiveControl(w);
        return;
    }
}

// ---- keys -------------------------------------------------------------------------

bool Form::dispatchKey(QWidget* receiver, QKeyEvent* event) {
    // The re-sent changed key goes straight to Qt.
    if (replayingKey_) return false;
    const int key0 = event->key();
    if (isModifierKey(key0)) return false;
    const Qt::KeyboardModifiers mods = event->modifiers();

    // 1. Shortcuts: the popup menu of the control or of its nearest parent.
    for (QWidget* w = receiver; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        PopupMenu* menu = nullptr;
        if (w == this)
            menu = popupMenu();
        else if (auto* c = dynamic_cast<Control*>(w))
            menu = c->popupMenu();
        if (MenuItem* item = menu ? menu->itemForKey(key0, mods) : nullptr) {
            application().dispatch(item, [item] { item->click(); });
            return true;
        }
    }

    // 2. Key down: the form first when it previews keys, then the control.
    Control* control = receiver == this ? nullptr : Control::of(receiver);
    int key = key0;
    // A false result from dispatch consumes the key.
    if (!application().dispatch(this, [&] {
            // The form hears its keys first with key preview on, and as the
            // receiver when no control has the focus.
            if (keyPreview_ || receiver == this) onKeyDown(this, key, mods);
            // A form handler that sets the key to 0 swallows it before the control sees it.
            if (key != 0 && control) control->keyDown(key, mods);
        }))
        return true;
    if (key == 0) return true;
    // Tab navigation stays Qt's (and so runs the exit handling on the way).
    if (key0 == Qt::Key_Tab || key0 == Qt::Key_Backtab) return false;

    // 3. The typed character, in the same order.
    const QString text = event->text();
    // Only single-character texts go through onKeyPress; longer input is left to Qt.
    const QChar typed = text.size() == 1 ? text.at(0) : QChar();
    QChar ch = typed;
    if (!typed.isNull()) {
        if (!application().dispatch(this, [&] {
                if (keyPreview_ || receiver == this) onKeyPress(this, ch);
                if (!ch.isNull() && control) control->keyPress(ch);
            }))
            return true;
        if (ch.isNull()) return true;
    }
    // Nothing changed: Qt delivers the original event.
    if (key == key0 && ch == typed) return false;

    // A handler changed the key: the control receives the changed one.
    QKeyEvent changed(QEvent::KeyPress, key, mods, ch.isNull() ? QString() : QString(ch));
    FlagScope replaying(replayingKey_);
    // Example: onKeyPress turns 'a' into 'A'; a new event with text "A" goes to the receiver, and
    // replayingKey_ lets it pass untouched.
    QCoreApplication::sendEvent(receiver, &changed);
    return true;
}

}  // namespace ui

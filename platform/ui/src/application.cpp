/*
 * Ties a module's windows to its Application. The constructor installs one application-wide event
 * filter that sends keys, focus changes and plain mouse clicks to the Form owning the widget, and
 * any exception thrown while routing ends up in handleException. handleException hands errors to
 * an optional hook, or else to an error message box, and it says nothing on rtl::EAbort. Message
 * dialogs go through a replaceable DialogPresenter, and their titles and button captions come in
 * the dispatcher's active language. Forms are tracked with guarded pointers, so forms() and the
 * destructor skip forms already destroyed.
 */
#include "ui/application.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>

#include "i18n/dispatcher.h"
#include "i18n/translator.h"
#include "ui/gui_application.h"

namespace ui {

namespace {

// Routes the input of the module's windows to their forms: keys (shortcuts,
// key preview, the control's key events), focus changes (exit and enter
// handling) and mouse clicks of controls that have no click signal.
class InputFilter : public QObject {
public:
    InputFilter(Application& app, QObject* parent) : QObject(parent), app_(app) {}

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        // Exceptions must not unwind through Qt's event delivery, so they are caught here. The
        // event is then consumed (true), so the widget never gets an event whose handling failed.
        try {
            return route(obj, event);
        } catch (...) {
            app_.handleException(std::current_exception(), obj);
            return true;
        }
    }

private:
    // Only windows that are Forms of this very Application count. Plain Qt windows and forms of
    // another Application give null, so their events pass through untouched.
    Form* formOf(QWidget* w) const {
        if (!w) return nullptr;
        auto* form = qobject_cast<Form*>(w->window());
        return form && form->applicationOrNull() == &app_ ? form : nullptr;
    }

    // A key that a widget ignores travels on to its parents; only its first
    // receiver (the focused widget, or the window when nothing has the focus)
    // is dispatched.
    static bool firstReceiver(QWidget* w) {
        QWidget* focus = w->window()->focusWidget();
        return focus ? focus == w : w == w->window();
    }

    // The control a mouse event belongs to: the widget itself or, for memos
    // and other scroll areas, the widget whose viewport received it.
    static Control* clickedControl(QWidget* w) {
        if (auto* c = dynamic_cast<Control*>(w)) return c;
        // A scroll area's viewport is a separate child widget, and it is the one that receives the
        // mouse events. Matching it maps clicks on a memo's text area back to the memo itself.
        auto* area = w->parentWidget() ? qobject_cast<QAbstractScrollArea*>(w->parentWidget()) : nullptr;
        return area && area->viewport() == w ? dynamic_cast<Control*>(area) : nullptr;
    }

    bool route(QObject* obj, QEvent* event) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* w = qobject_cast<QWidget*>(obj);
            Form* form = formOf(w);
            // Unrouted keys return false and follow normal Qt delivery; for routed keys,
            // dispatchKey's result decides whether the key is consumed.
            if (!form || !firstReceiver(w)) return false;
            return form->dispatchKey(w, static_cast<QKeyEvent*>(event));
        }
        case QEvent::FocusIn: {
            auto* w = qobject_cast<QWidget*>(obj);
            // Focus events are never consumed: the form is told, and the widget still gets the
            // event.
            if (Form* form = formOf(w)) form->dispatchFocusIn(w);
            return false;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* w = qobject_cast<QWidget*>(obj);
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Mouse events are always passed on (false), so widgets keep their own behaviour; only
            // left-button events on enabled widgets of this application's forms are handled at
            // all.
            if (!formOf(w) || !w->isEnabled() || mouse->button() != Qt::LeftButton) return false;
            Control* c = clickedControl(w);
            if (!c) return false;
            QWidget* sender = c->widget();
            // A double click always goes to OnDblClick. A release counts as a click only when the
            // control asks for it and the pointer is still inside the widget, so pressing and then
            // dragging off does not click. SpeedButton answers false and gets its clicks
            // elsewhere. The handler's sender is the control's widget, not the viewport.
            if (event->type() == QEvent::MouseButtonDblClick)
                app_.dispatch(sender, [c, sender] { c->onDblClick(sender); });
            else if (c->clicksOnMouseRelease() && w->rect().contains(mouse->position().toPoint()))
                app_.dispatch(sender, [c, sender] { c->onClick(sender); });
            return false;
        }
        default: return false;
        }
    }

    Application& app_;
};

// Information and Custom share the information title; messageDlg swaps in the application title
// for Custom when one is set.
i18n::StandardText titleOf(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning: return i18n::StandardText::WarningTitle;
    case MsgDlgType::Error: return i18n::StandardText::ErrorTitle;
    case MsgDlgType::Confirmation: return i18n::StandardText::ConfirmTitle;
    case MsgDlgType::Information:
    case MsgDlgType::Custom: break;
    }
    return i18n::StandardText::InformationTitle;
}

i18n::StandardText captionOf(MsgDlgBtn button) {
    switch (button) {
    case MsgDlgBtn::Yes: return i18n::StandardText::Yes;
    case MsgDlgBtn::No: return i18n::StandardText::No;
    case MsgDlgBtn::OK: return i18n::StandardText::OK;
    case MsgDlgBtn::Cancel: return i18n::StandardText::Cancel;
    case MsgDlgBtn::Abort: return i18n::StandardText::Abort;
    case MsgDlgBtn::Retry: return i18n::StandardText::Retry;
    case MsgDlgBtn::Ignore: return i18n::StandardText::Ignore;
    case MsgDlgBtn::All: return i18n::StandardText::All;
    case MsgDlgBtn::NoToAll: return i18n::StandardText::NoToAll;
    case MsgDlgBtn::YesToAll: return i18n::StandardText::YesToAll;
    case MsgDlgBtn::Help: break;
    }
    return i18n::StandardText::Help;
}

}  // namespace

// ensureGuiApplication is called first, before qApp is used to install the filter; the default
// presenter shows real Qt dialogs.
Application::Application() : presenter_(std::make_shared<QtDialogPresenter>()) {
    ensureGuiApplication();
    // The filter is parented to the application, so it is deleted together with it.
    inputFilter_ = new InputFilter(*this, this);
    qApp->installEventFilter(inputFilter_);
}

Application::~Application() {
    // The filter comes off first, so no event is routed to this half-destroyed object while forms
    // are freed. The check is there because the Qt application may already be gone.
    if (QCoreApplication* running = QCoreApplication::instance()) running->removeEventFilter(inputFilter_);
    // The loop runs over a copy because freeing a form may change forms_; entries whose form is
    // already destroyed are null and skipped.
    const auto owned = forms_;
    for (const QPointer<Form>& form : owned)
        if (form) form->free();
    // The main window has no parent, so it is deleted here; data() is null if it was never created
    // or is already gone.
    delete mainWindow_.data();
}

// Walks up the parent chain to the first Form. A control nested inside panels therefore still
// finds its form's application; an object outside any form gets null.
Application* Application::of(const QObject* obj) {
    for (const QObject* o = obj; o; o = o->parent())
        if (auto* form = qobject_cast<const Form*>(o)) return form->applicationOrNull();
    return nullptr;
}

QPrinter& Application::printer() {
    // The printer is created on first use and kept, so later print dialogs start from the settings
    // chosen before.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

QWidget* Application::mainWindow() {
    if (!mainWindow_) {
        mainWindow_ = new QWidget(nullptr, Qt::Window);
        mainWindow_->setObjectName("Application");
        // With quit-on-close off, closing this hidden owner window does not by itself end the
        // event loop.
        mainWindow_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return mainWindow_;
}

void Application::handleException(std::exception_ptr error, QObject* sender) {
    try {
        // Rethrowing is the only way to learn the stored exception's type. EAbort is silent,
        // std::exception goes to the hook or the default report, and anything else is reported as
        // of unknown type.
        std::rethrow_exception(error);
    } catch (const rtl::EAbort&) {
        // The silent abort ends the action; nobody is told.
    } catch (const std::exception& e) {
        if (!hook_) {
            reportByDefault(QString::fromUtf8(e.what()));
            return;
        }
        // A hook that fails must not hide the error it was given: both are
        // reported by default, the original first.
        const auto reportWithFailure = [this, &e](const QString& failure) {
            reportByDefault(QString::fromUtf8(e.what()) + "\n\n" +
                            i18n::standardText(i18n::StandardText::HandlerFailed, language()) + "\n" + failure);
        };
        try {
            // The hook may itself throw EAbort to end the report silently.
            hook_(e, sender);
        } catch (const rtl::EAbort&) {
        } catch (const std::exception& failure) {
            reportWithFailure(QString::fromUtf8(failure.what()));
        } catch (...) {
            reportWithFailure("Exception of unknown type");
        }
    } catch (...) {
        reportByDefault("Exception of unknown type");
    }
}

void Application::reportByDefault(const QString& message) {
    try {
        // If showing the box fails too, the message goes to qCritical, so nothing escapes
        // handleException.
        messageBox(message, title_.isEmpty() ? i18n::standardText(i18n::StandardText::ErrorTitle, language()) : title_,
                   MsgDlgType::Error, mbOK);
    } catch (...) {
        qCritical("%s", qPrintable(message));
    }
}

// Duplicates are not checked: a form adopted twice appears twice in forms().
void Application::adopt(Form* form) { forms_.emplace_back(form); }

std::vector<Form*> Application::forms() const {
    std::vector<Form*> live;
    // Entries of destroyed forms stay in forms_ and are skipped on each call.
    for (const QPointer<Form>& f : forms_)
        if (f) live.push_back(f);
    return live;
}

void Application::processMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Application::setDispatcher(i18n::Dispatcher* dispatcher) {
    dispatcher_ = dispatcher;
    // Passing null only clears the pointer; translators already bound keep their dispatcher.
    if (!dispatcher) return;
    for (Form* form : forms()) bindTranslators(form);
}

void Application::bindTranslators(Form* form) {
    for (i18n::Translator* t : form->findChildren<i18n::Translator*>(Qt::FindDirectChildrenOnly)) {
        // Only the form's direct children are looked at. A translator that already has a
        // dispatcher is left alone, so calling this twice neither rebinds nor reapplies it.
        if (t->dispatcher()) continue;
        t->setDispatcher(dispatcher_);
        t->apply();
    }
}

i18n::Language Application::language() const {
    // Portuguese is used until a dispatcher is set.
    return dispatcher_ ? dispatcher_->activeLanguage() : i18n::Language::Portuguese;
}

void Application::setPresenter(std::shared_ptr<DialogPresenter> presenter) {
    // A null presenter falls back to the Qt one, so presenter_ is never null.
    presenter_ = presenter ? std::move(presenter) : std::make_shared<QtDialogPresenter>();
}

std::vector<MessageButton> Application::captionsFor(const MsgDlgButtons& buttons) const {
    std::vector<MessageButton> captions;
    for (MsgDlgBtn b : buttons) captions.push_back({b, i18n::standardText(captionOf(b), language())});
    return captions;
}

ModalResult Application::messageDlg(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons) {
    // Examples: Custom with title_ "Sales" gives "Sales"; Custom with an empty title_ gives the
    // information title; Warning always gets the warning title.
    const QString title =
        type == MsgDlgType::Custom && !title_.isEmpty() ? title_ : i18n::standardText(titleOf(type), language());
    return presenter_->showMessage({type, title, text, captionsFor(buttons)});
}

ModalResult Application::messageBox(const QString& text, const QString& title, MsgDlgType type,
                                    const MsgDlgButtons& buttons) {
    return presenter_->showMessage({type, title, text, captionsFor(buttons)});
}

bool dispatchGuarded(QObject* sender, const std::function<void()>& fn) {
    // With an application, its dispatch decides the result. Without one, fn runs here: EAbort is
    // silent, other errors are only logged, and true means fn ran to completion.
    if (Application* app = Application::of(sender)) return app->dispatch(sender, fn);
    try {
        fn();
        return true;
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        qCritical("Unhandled exception outside a module window: %s", e.what());
    } catch (...) {
        qCritical("Unhandled exception of unknown type outside a module window");
    }
    return false;
}

}  // namespace ui

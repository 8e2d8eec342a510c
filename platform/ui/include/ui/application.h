#pragma once
// The module's application object: one per module, not per process. Modules
// and the host share the one QApplication (ui/gui_application.h); each module
// keeps here what is its own:
//   - a hidden main window, created on demand, owner of dialogs;
//   - the exception hook: every event handler of the module's windows runs
//     through dispatch(), so no exception crosses Qt's event loop. The silent
//     abort (rtl::EAbort) ends the action and is dropped; anything else goes
//     to the hook, or without one to a message box; when the hook itself
//     fails, the message box shows the original error and then the failure;
//   - the form factory (createForm) and the forms it owns, freed with it;
//   - the dialog presenter and the language of dialog texts;
//   - whether anybody can answer its windows: unattended (a process without a
//     display), a modal window would wait for ever, so showModal refuses
//     with an error instead;
//   - the current printer: the one printer set-up chooses and every print of
//     the module's reports uses, with the settings chosen there;
//   - the module's format settings: its own once set (setOwnFormatSettings),
//     in force while its event handlers run, so a host sharing the process
//     keeps its own; else the library-wide ones.
//
//   ui::Application app;
//   app.setExceptionHook([](const std::exception& e, QObject* sender) { ... });
//   QPointer<TF_Report> F_Report;
//   app.createForm(F_Report);
//   F_Report->showModal();
//   F_Report->release();
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "i18n/dispatcher.h"
#include "i18n/language.h"
#include "rtl/format_settings.h"
#include "ui/dialogs.h"
#include "ui/form.h"

namespace ui {

class Application : public QObject {
    Q_OBJECT
public:
    using ExceptionHook = std::function<void(const std::exception& error, QObject* sender)>;

    Application();
    ~Application() override;  // frees the forms it still owns, in creation order

    // The application object of the form that owns obj; null when none.
    static Application* of(const QObject* obj);

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    QWidget* mainWindow();  // created, hidden, on first use
    bool hasMainWindow() const { return !mainWindow_.isNull(); }

    // Exceptions.
    void setExceptionHook(ExceptionHook hook) { hook_ = std::move(hook); }
    bool hasExceptionHook() const { return static_cast<bool>(hook_); }
    void handleException(std::exception_ptr error, QObject* sender);
    // Runs fn; an exception goes to handleException. False when fn raised.
    template <class F>
    bool dispatch(QObject* sender, F&& fn) {
        std::optional<rtl::FormatSettingsScope> formats;
        if (ownFormatSettings_) formats.emplace(*ownFormatSettings_);
        try {
            fn();
            return true;
        } catch (...) {
            handleException(std::current_exception(), sender);
            return false;
        }
    }

    // Form factory: builds T completely, stores it in variable, fires OnCreate.
    template <class T>
    T* createForm(QPointer<T>& variable) {
        static_assert(std::is_base_of_v<Form, T>, "createForm builds forms");
        std::unique_ptr<T> form(new T);
        form->attachTo(*this);
        form->describe();
        form->finishDescription();
        T* built = form.release();
        adopt(built);
        variable = built;
        built->fireCreate();
        return built;
    }
    std::vector<Form*> forms() const;

    // Processes the events already queued, once.
    void processMessages();

    // Translation: the dispatcher whose language forms and dialogs use.
    void setDispatcher(i18n::Dispatcher* dispatcher);
    i18n::Dispatcher* dispatcher() const { return dispatcher_; }
    i18n::Language language() const;

    // Dialogs.
    void setPresenter(std::shared_ptr<DialogPresenter> presenter);
    DialogPresenter& presenter() const { return *presenter_; }
    // Message dialog titled after its type ("Warning", "Advertencia"...).
    ModalResult messageDlg(const QString& text, MsgDlgType type, const MsgDlgButtons& buttons);
    // Message box with the caller's title.
    ModalResult messageBox(const QString& text, const QString& title, MsgDlgType type = MsgDlgType::Custom,
                           const MsgDlgButtons& buttons = mbOK);
    bool printDialog(PrintRequest& request) { return presenter_->showPrintDialog(request); }
    std::optional<QString> saveDialog(const SaveRequest& request) { return presenter_->showSaveDialog(request); }
    void setClipboardText(const QString& text) { presenter_->setClipboardText(text); }
    QString clipboardText() { return presenter_->clipboardText(); }

    // Unattended: nobody can answer a window (no display), so Form::showModal
    // throws EInvalidOperation instead of waiting. Messages go to the
    // presenter as ever; give an unattended application a ConsolePresenter.
    void setUnattended(bool unattended) { unattended_ = unattended; }
    bool unattended() const { return unattended_; }

    // The module's current printer, created on first use.
    QPrinter& printer();

    // The module's number and date settings: its own once set, else those in
    // force (rtl::formatSettings()).
    void setOwnFormatSettings(const rtl::FormatSettings& settings) { ownFormatSettings_ = settings; }
    rtl::FormatSettings& formatSettings() { return ownFormatSettings_ ? *ownFormatSettings_ : rtl::formatSettings(); }

private:
    void adopt(Form* form);
    void bindTranslators(Form* form);
    void reportByDefault(const QString& message);
    std::vector<MessageButton> captionsFor(const MsgDlgButtons& buttons) const;

    QString title_;
    QPointer<QWidget> mainWindow_;
    ExceptionHook hook_;
    std::vector<QPointer<Form>> forms_;
    QPointer<i18n::Dispatcher> dispatcher_;
    std::shared_ptr<DialogPresenter> presenter_;
    std::unique_ptr<QPrinter> printer_;
    std::optional<rtl::FormatSettings> ownFormatSettings_;
    bool unattended_ = false;
    QObject* inputFilter_;
};

// Runs fn under the exception guard of sender's application (or, for an
// object outside every module form, reports the exception by default).
bool dispatchGuarded(QObject* sender, const std::function<void()>& fn);

}  // namespace ui

#pragma once
// Standard dialogs, the clipboard and the launch of outside programs behind
// one presenter. The application
// object builds each request (titles and button captions in the active
// language) and hands it to its presenter: QtDialogPresenter shows real Qt
// dialogs; RecordingPresenter (tests, a host's batch mode) answers and records;
// ConsolePresenter writes messages to standard error where nobody could
// answer a dialog.
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "ui/modal_result.h"

class QPrinter;

namespace ui {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };
enum class MsgDlgBtn { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };
using MsgDlgButtons = std::vector<MsgDlgBtn>;

inline const MsgDlgButtons mbOK{MsgDlgBtn::OK};
inline const MsgDlgButtons mbOKCancel{MsgDlgBtn::OK, MsgDlgBtn::Cancel};
inline const MsgDlgButtons mbYesNo{MsgDlgBtn::Yes, MsgDlgBtn::No};
inline const MsgDlgButtons mbYesNoCancel{MsgDlgBtn::Yes, MsgDlgBtn::No, MsgDlgBtn::Cancel};
inline const MsgDlgButtons mbAbortRetryIgnore{MsgDlgBtn::Abort, MsgDlgBtn::Retry, MsgDlgBtn::Ignore};

// Result a button gives (Help gives None).
ModalResult resultOf(MsgDlgBtn button);

struct MessageButton {
    MsgDlgBtn button;
    QString caption;
};

struct MessageRequest {
    MsgDlgType type = MsgDlgType::Information;  // the icon
    QString title;
    QString text;
    std::vector<MessageButton> buttons;  // in display order; the first is the default
};

struct PrintRequest {
    QPrinter* printer = nullptr;  // receives the user's choices
    bool allowPageRange = false;
    bool allowPrintToFile = false;
    // The file offered for printing to a file (a full path); empty leaves the
    // dialog's own proposal. Offering it does not choose printing to a file.
    QString outputFile;
    int minPage = 1;
    int maxPage = 1;
};

struct SaveRequest {
    QString title;
    QString directory;
    QString fileName;
    QString filter;         // "Excel (*.xlsx);;CSV (*.csv)"
    QString defaultSuffix;  // without the dot
};

// An outside program started detached: the arguments go to it as a list,
// never through a shell.
struct ProgramLaunch {
    QString program;  // a full path
    QStringList arguments;
};

// Starts the program detached from this process; false when it cannot start.
bool startDetachedProgram(const ProgramLaunch& launch);

class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual ModalResult showMessage(const MessageRequest& request) = 0;
    virtual bool showPrintDialog(PrintRequest& request) = 0;  // false: cancelled
    virtual std::optional<QString> showSaveDialog(const SaveRequest& request) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    virtual bool startProgram(const ProgramLaunch& launch) = 0;  // false: could not start
};

// Real Qt dialogs, owned by the active modal window or the active window.
class QtDialogPresenter : public DialogPresenter {
public:
    ModalResult showMessage(const MessageRequest& request) override;
    bool showPrintDialog(PrintRequest& request) override;
    std::optional<QString> showSaveDialog(const SaveRequest& request) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    bool startProgram(const ProgramLaunch& launch) override { return startDetachedProgram(launch); }
};

// Answers from queues and records every request. Without a queued answer a
// message gets its first (default) button, a print dialog is accepted and a
// save dialog is cancelled. The clipboard is its own text. Programs are not
// started: a launch is recorded and answered from its queue (started, when
// nothing is queued).
class RecordingPresenter : public DialogPresenter {
public:
    void queueMessageAnswer(ModalResult result) { messageAnswers_.push_back(result); }
    void queuePrintAnswer(bool accept) { printAnswers_.push_back(accept); }
    void queueSaveAnswer(std::optional<QString> path) { saveAnswers_.push_back(std::move(path)); }
    void queueLaunchAnswer(bool started) { launchAnswers_.push_back(started); }

    const std::vector<MessageRequest>& messages() const { return messages_; }
    const std::vector<SaveRequest>& saveRequests() const { return saves_; }
    int printRequests() const { return prints_; }
    const PrintRequest& lastPrintRequest() const { return lastPrint_; }
    const std::vector<ProgramLaunch>& launches() const { return launches_; }
    void clear();

    ModalResult showMessage(const MessageRequest& request) override;
    bool showPrintDialog(PrintRequest& request) override;
    std::optional<QString> showSaveDialog(const SaveRequest& request) override;
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    QString clipboardText() override { return clipboard_; }
    bool startProgram(const ProgramLaunch& launch) override;

private:
    std::deque<ModalResult> messageAnswers_;
    std::deque<bool> printAnswers_;
    std::deque<std::optional<QString>> saveAnswers_;
    std::deque<bool> launchAnswers_;
    std::vector<MessageRequest> messages_;
    std::vector<SaveRequest> saves_;
    std::vector<ProgramLaunch> launches_;
    int prints_ = 0;
    PrintRequest lastPrint_;
    QString clipboard_;
};

// For a process without a display: each message is written to standard error
// (prefixed, with its title) and answered with its first (default) button;
// print and save dialogs are cancelled and no program is started. Nothing
// waits for a person.
class ConsolePresenter : public DialogPresenter {
public:
    explicit ConsolePresenter(QString prefix) : prefix_(std::move(prefix)) {}
    ModalResult showMessage(const MessageRequest& request) override;
    bool showPrintDialog(PrintRequest&) override { return false; }
    std::optional<QString> showSaveDialog(const SaveRequest&) override { return std::nullopt; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    QString clipboardText() override { return clipboard_; }
    bool startProgram(const ProgramLaunch&) override { return false; }

private:
    QString prefix_;
    QString clipboard_;
};

}  // namespace ui

/*
 * Holds the dialog presenters and the button-to-result mapping they share. QtDialogPresenter shows
 * real Qt message, print and save dialogs, owned by the active modal or active window.
 * RecordingPresenter keeps each request and answers from queued answers, or from fixed defaults
 * when a queue is empty. ConsolePresenter writes messages to stderr and answers with the first
 * button.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <cstdio>
#include <map>

namespace ui {

ModalResult resultOf(MsgDlgBtn button) {
    switch (button) {
    case MsgDlgBtn::Yes: return ModalResult::Yes;
    case MsgDlgBtn::No: return ModalResult::No;
    case MsgDlgBtn::OK: return ModalResult::OK;
    case MsgDlgBtn::Cancel: return ModalResult::Cancel;
    case MsgDlgBtn::Abort: return ModalResult::Abort;
    case MsgDlgBtn::Retry: return ModalResult::Retry;
    case MsgDlgBtn::Ignore: return ModalResult::Ignore;
    case MsgDlgBtn::All: return ModalResult::All;
    case MsgDlgBtn::NoToAll: return ModalResult::NoToAll;
    case MsgDlgBtn::YesToAll: return ModalResult::YesToAll;
    case MsgDlgBtn::Help: break;
    }
    // Help has no modal result of its own, so it maps to None.
    return ModalResult::None;
}

namespace {
QWidget* dialogOwner() {
    // A modal widget is preferred, so the new dialog stays above one already open; with nothing
    // active the dialog has no owner.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon iconOf(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning: return QMessageBox::Warning;
    case MsgDlgType::Error: return QMessageBox::Critical;
    case MsgDlgType::Information: return QMessageBox::Information;
    case MsgDlgType::Confirmation: return QMessageBox::Question;
    case MsgDlgType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleOf(MsgDlgBtn button) {
    switch (button) {
    case MsgDlgBtn::Yes:
    case MsgDlgBtn::YesToAll: return QMessageBox::YesRole;
    case MsgDlgBtn::No:
    case MsgDlgBtn::NoToAll: return QMessageBox::NoRole;
    case MsgDlgBtn::Cancel:
    case MsgDlgBtn::Abort: return QMessageBox::RejectRole;
    case MsgDlgBtn::Help: return QMessageBox::HelpRole;
    case MsgDlgBtn::OK:
    case MsgDlgBtn::Retry:
    case MsgDlgBtn::Ignore:
    case MsgDlgBtn::All: break;
    }
    // OK, Retry, Ignore and All all take the accept role.
    return QMessageBox::AcceptRole;
}
}  // namespace

ModalResult QtDialogPresenter::showMessage(const MessageRequest& request) {
    QMessageBox box(dialogOwner());
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setIcon(iconOf(request.type));
    std::map<QAbstractButton*, MsgDlgBtn> results;
    QPushButton* cancel = nullptr;
    for (const MessageButton& b : request.buttons) {
        QPushButton* pushed = box.addButton(b.caption, roleOf(b.button));
        results[pushed] = b.button;
        // The first button added becomes the default one, pressed by Enter.
        if (results.size() == 1) box.setDefaultButton(pushed);
        // Escape presses Cancel, or the only button when it is a lone OK. With Yes/No/Cancel,
        // Escape therefore answers Cancel.
        if (b.button == MsgDlgBtn::Cancel || (b.button == MsgDlgBtn::OK && request.buttons.size() == 1)) cancel = pushed;
    }
    if (cancel) box.setEscapeButton(cancel);
    box.exec();
    const auto hit = results.find(box.clickedButton());
    // Closing the box without any of the added buttons counts as Cancel.
    return hit == results.end() ? ModalResult::Cancel : resultOf(hit->second);
}

namespace {

// Qt's print dialog shows the printer's output file in its "Print to File"
// entry, and proposes a name of its own when there is none. A file name on a
// printer also switches it to PDF output: the format is put back so the
// printer stays the one chosen. A cancelled dialog leaves the printer as it
// was; an accepted one has set (or cleared) the file as the user chose.
class OfferedOutputFile {
public:
    OfferedOutputFile(QPrinter& printer, const QString& file)
        : printer_(printer), format_(printer.outputFormat()), name_(printer.outputFileName()) {
        // A file is offered only when the caller gives one and the printer has none; an existing
        // output name is left in place.
        if (file.isEmpty() || !name_.isEmpty()) return;
        printer_.setOutputFileName(file);
        printer_.setOutputFormat(format_);
        offered_ = true;
    }
    void restore() {
        if (!offered_) return;
        printer_.setOutputFileName(name_);
        printer_.setOutputFormat(format_);
    }

private:
    QPrinter& printer_;
    QPrinter::OutputFormat format_;
    QString name_;
    bool offered_ = false;
};

}  // namespace

bool QtDialogPresenter::showPrintDialog(PrintRequest& request) {
    // An output file is offered only when printing to a file is allowed.
    OfferedOutputFile offered(*request.printer, request.allowPrintToFile ? request.outputFile : QString());
    QPrintDialog dialog(request.printer, dialogOwner());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.allowPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, request.allowPrintToFile);
    dialog.setMinMax(request.minPage, request.maxPage);
    // An accepted dialog keeps all of its changes to the printer; only a cancel undoes the offered
    // file.
    if (dialog.exec() == QDialog::Accepted) return true;
    offered.restore();
    return false;
}

std::optional<QString> QtDialogPresenter::showSaveDialog(const SaveRequest& request) {
    QFileDialog dialog(dialogOwner(), request.title, request.directory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    // Cancelling, or accepting with no file selected, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void QtDialogPresenter::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString QtDialogPresenter::clipboardText() { return QGuiApplication::clipboard()->text(); }

bool startDetachedProgram(const ProgramLaunch& launch) {
    return QProcess::startDetached(launch.program, launch.arguments);
}

void RecordingPresenter::clear() {
    messages_.clear();
    saves_.clear();
    launches_.clear();
    // Queued answers and the last print request are not reset.
    prints_ = 0;
}

ModalResult RecordingPresenter::showMessage(const MessageRequest& request) {
    messages_.push_back(request);
    if (!messageAnswers_.empty()) {
        const ModalResult answer = messageAnswers_.front();
        messageAnswers_.pop_front();
        return answer;
    }
    // With no queued answer, the first button's result is returned (None if it is Help), or OK
    // when there are no buttons.
    return request.buttons.empty() ? ModalResult::OK : resultOf(request.buttons.front().button);
}

bool RecordingPresenter::showPrintDialog(PrintRequest& request) {
    ++prints_;
    lastPrint_ = request;
    // When the queue is empty, the print dialog counts as accepted.
    if (printAnswers_.empty()) return true;
    const bool answer = printAnswers_.front();
    printAnswers_.pop_front();
    return answer;
}

std::optional<QString> RecordingPresenter::showSaveDialog(const SaveRequest& request) {
    saves_.push_back(request);
    if (saveAnswers_.empty()) return std::nullopt;
    // A queued nullopt stands for a cancelled dialog; an empty queue also cancels.
    const bool cancelled = !saveAnswers_.front().has_value();
    const QString path = saveAnswers_.front().value_or(QString());
    saveAnswers_.pop_front();
    if (cancelled) return std::nullopt;
    return path;
}

bool RecordingPresenter::startProgram(const ProgramLaunch& launch) {
    launches_.push_back(launch);
    if (launchAnswers_.empty()) return true;
    const bool answer = launchAnswers_.front();
    launchAnswers_.pop_front();
    return answer;
}

ModalResult ConsolePresenter::showMessage(const MessageRequest& request) {
    const QString line = prefix_ + ": " + request.title + ": " + request.text + "\n";
    // Flushing makes the line appear at once, even when stderr is buffered.
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    return request.buttons.empty() ? ModalResult::OK : resultOf(request.buttons.front().button);
}

}  // namespace ui

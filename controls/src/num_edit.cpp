#include "controls/num_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "controls/num_edit_rules.h"

namespace controls {
namespace {

Qt::Alignment qtAlignment(TNumEdit::Alignment alignment) {
    switch (alignment) {
    case TNumEdit::Alignment::LeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case TNumEdit::Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TNumEdit::Alignment::RightJustify: break;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// Ctrl with a letter types the letter's control character (Ctrl+C 3, Ctrl+V
// 22, Ctrl+X 24), whether or not the platform put it in the key's text.
QChar typedCharacter(QChar key, bool controlHeld) {
    const char16_t c = key.toLower().unicode();
    if (controlHeld && c >= u'a' && c <= u'z') return QChar(static_cast<char16_t>(c - u'a' + 1));
    return key;
}

// Horizontal margin the line edit keeps inside its contents rectangle.
constexpr int kTextMargin = 2;

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : ui::CustomEdit(parent) {
    QLineEdit::setAlignment(qtAlignment(alignment_));
    setValue(0);
}

QString TNumEdit::formatted(double value, bool thousands) const {
    return formatNumEditValue(value, decimals_, thousands);
}

void TNumEdit::setAlignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    QLineEdit::setAlignment(qtAlignment(alignment));
    if (hasFocus()) selectAll();
}

void TNumEdit::setDecimals(std::uint8_t decimals) {
    const double current = value();
    decimals_ = decimals;
    setText(formatted(current, false));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setShowSeparator(bool on) {
    if (on == showSeparator_) return;
    showSeparator_ = on;
    update();
}

double TNumEdit::value() const { return readNumEditValue(text(), objectName()); }

void TNumEdit::setValue(double value) { setText(formatted(value, false)); }

QString TNumEdit::paintedText() const { return hasFocus() ? text() : formatted(value(), showSeparator_); }

void TNumEdit::beep() {
    ++beeps_;
    QApplication::beep();
}

// ---- focus ----------------------------------------------------------------

void TNumEdit::enterControl() {
    // Whatever the text held that is not part of the number goes now.
    setText(formatted(value(), false));
    ui::CustomEdit::enterControl();
    selectAll();
}

bool TNumEdit::exitControl() {
    if (!numEditValueInRange(value(), minValue_, maxValue_)) {
        if (onOutOfRange)
            onOutOfRange(this);
        else
            beep();
        selectAll();
        return false;  // the form gives the focus back; OnExit does not fire
    }
    update();  // the formatted value shows from now on; the text stays as typed
    return ui::CustomEdit::exitControl();
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    focusedByMouse_ = event->reason() == Qt::MouseFocusReason;
    ui::CustomEdit::focusInEvent(event);
}

void TNumEdit::mousePressed(QMouseEvent* event) {
    const bool gainedFocus = focusedByMouse_;
    focusedByMouse_ = false;
    ui::CustomEdit::mousePressed(event);
    if (gainedFocus && event->button() == Qt::LeftButton) selectAll();
}

// ---- keys -------------------------------------------------------------------

void TNumEdit::keyDown(int& key, Qt::KeyboardModifiers shift) {
    controlHeld_ = (shift & Qt::ControlModifier) && !(shift & Qt::AltModifier);
    ui::CustomEdit::keyDown(key, shift);
}

void TNumEdit::keyPress(QChar& key) {
    ui::CustomEdit::keyPress(key);
    const bool controlHeld = controlHeld_;
    controlHeld_ = false;
    // A read-only edit inserts nothing, so the rules must not change its text
    // either. Delete (DEL in the key's text on some platforms) types nothing.
    if (key.isNull() || isReadOnly() || key.unicode() == 127) return;

    const QChar typed = typedCharacter(key, controlHeld);
    const NumEditState before{text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                              hasSelectedText() ? selectionStart() : cursorPosition(),
                              static_cast<int>(selectedText().size())};
    NumEditState state = before;
    const NumEditKeyResult result = applyNumEditKey(state, typed, decimals_, value());
    if (state.text != before.text || state.caret != before.caret ||
        state.selectionLength != before.selectionLength) {
        setText(state.text);
        if (state.selectionLength > 0)
            setSelection(state.selectionStart, state.selectionLength);
        else
            setCursorPosition(state.caret);
    }
    if (result.beep) beep();
    key = result.key;
    // The edit does not scroll: a character that would not fit is not typed.
    if (!key.isNull() && key.unicode() >= u' ' && !fitsAfterTyping(key)) key = QChar();
}

bool TNumEdit::fitsAfterTyping(QChar key) const {
    QString after = text();
    if (hasSelectedText())
        after.replace(selectionStart(), selectedText().size(), key);
    else
        after.insert(cursorPosition(), key);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return fontMetrics().horizontalAdvance(after) <= contents.width() - 2 * kTextMargin;
}

// ---- painting -----------------------------------------------------------------

void TNumEdit::paint(QPaintEvent* event) {
    if (hasFocus()) {
        ui::CustomEdit::paint(event);  // the raw text, caret and selection
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);  // frame and background

    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const QString shown = paintedText();
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(shown);
    int x = area.left() + kTextMargin;
    if (alignment_ == Alignment::RightJustify)
        x = area.right() - width - kTextMargin;
    else if (alignment_ == Alignment::Center)
        x = (area.left() + area.right() + 1 - width) / 2;
    const int y = area.top() + (area.height() - metrics.height() + 1) / 2 + metrics.ascent();

    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setClipRect(area);
    painter.drawText(x, y, shown);
}

}  // namespace controls

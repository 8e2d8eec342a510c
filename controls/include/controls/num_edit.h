#pragma once
// TNumEdit: single-line edit for numbers (codes, quantities, page numbers).
// It lets only numeric keys through, keeps the decimal part within Decimals,
// shows the value with thousands separators while it has no focus (the text
// itself never holds them) and can refuse to lose the focus while its value
// lies outside [MinValue, MaxValue]. Numbers are written and read with the
// library's format settings (rtl::formatSettings()).
//
// The text is not a published property: forms set and read Value. Typed keys
// go through the rules of controls/num_edit_rules.h after OnKeyPress.
#include <cstdint>

#include "ui/custom_edit.h"

class QFocusEvent;

namespace controls {

class TNumEdit : public ui::CustomEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(bool showSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
public:
    enum class Alignment { LeftJustify, RightJustify, Center };

    explicit TNumEdit(QWidget* parent);

    // Replaces the edit's own alignment; selects all when focused.
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);

    // Decimals 0..255; writing re-formats the text.
    int decimals() const { return decimals_; }
    void setDecimals(std::uint8_t decimals);

    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);

    // Both 0: no range.
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }

    // Read from the text on every call; writing formats it into the text.
    double value() const;
    void setValue(double value);

    // Fires when the focus tries to leave with the value out of range; without
    // a handler the control beeps.
    ui::NotifyEvent onOutOfRange;

    // What painting shows: the raw text while focused, otherwise the value
    // with Decimals decimals and, with ShowSeparator, thousands separators.
    QString paintedText() const;
    // Beeps sounded since creation (refused keys, refused exits).
    int beeps() const { return beeps_; }

    void enterControl() override;
    bool exitControl() override;
    void keyDown(int& key, Qt::KeyboardModifiers shift) override;
    void keyPress(QChar& key) override;

protected:
    void paint(QPaintEvent* event) override;
    void mousePressed(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void beep();
    QString formatted(double value, bool thousands) const;
    bool fitsAfterTyping(QChar key) const;

    Alignment alignment_ = Alignment::RightJustify;
    std::uint8_t decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    int beeps_ = 0;
    bool controlHeld_ = false;    // Ctrl was down when the key being typed went down
    bool focusedByMouse_ = false;  // the coming mouse press is the one that gave the focus
};

}  // namespace controls

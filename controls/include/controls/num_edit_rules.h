#pragma once
// The rules of the numeric edit control, apart from its widget: how a value is
// written and read back, and what a typed character does to the text. Positions
// count characters of the text from 0.
#include <QChar>
#include <QString>

#include "rtl/format_settings.h"

namespace controls {

// Fixed notation with exactly `decimals` decimals; thousands separators only
// when asked; a leading "-" for negatives.
QString formatNumEditValue(double value, int decimals, bool thousands,
                           const rtl::FormatSettings& fs = rtl::formatSettings());

// The value a text stands for: every digit and the first decimal separator
// count, everything else is skipped; a "-" as the first character negates.
// The text equal to the control's name reads as 0.
double readNumEditValue(const QString& text, const QString& controlName,
                        const rtl::FormatSettings& fs = rtl::formatSettings());

// The edit's state as a typed character meets it.
struct NumEditState {
    QString text;
    int caret = 0;           // caret position
    int selectionStart = 0;  // first selected character
    int selectionLength = 0;

    // An empty text counts as wholly selected: whatever is typed replaces it.
    bool allSelected() const { return selectionLength == text.size(); }
    bool nothingSelected() const { return selectionLength == 0; }
};

// What became of a typed character: the character that goes on to the edit
// (a null QChar when it was dropped) and whether the control beeps. The state
// may have been changed (sign toggled, text cut, caret moved).
struct NumEditKeyResult {
    QChar key;
    bool beep = false;
};

// Filters a typed character through the control's rules for a value of
// `value` with `decimals` decimals.
NumEditKeyResult applyNumEditKey(NumEditState& state, QChar key, int decimals, double value,
                                 const rtl::FormatSettings& fs = rtl::formatSettings());

// Range check on leaving: passes when both bounds are 0 or min <= value <= max.
bool numEditValueInRange(double value, double minValue, double maxValue);

}  // namespace controls

#include "controls/num_edit_rules.h"

#include <algorithm>

#include "rtl/number_format.h"

namespace controls {
namespace {

constexpr QChar kCopy(3), kBackspace(8), kPaste(22), kCut(24);

QChar decimalSeparator(const rtl::FormatSettings& fs) {
    const QString separator = QString::fromStdString(fs.decimalSeparator);
    return separator.isEmpty() ? QChar(',') : separator.front();
}

bool letThrough(QChar c) {
    return c == kCopy || c == kBackspace || c == kPaste || c == kCut || c == ',' || c == '-' ||
           c == '.' || (c >= '0' && c <= '9');
}

// After the text was cut short, caret and selection may point past its end.
void keepInsideText(NumEditState& s) {
    const int size = static_cast<int>(s.text.size());
    s.caret = std::min(s.caret, size);
    s.selectionStart = std::min(s.selectionStart, size);
    s.selectionLength = std::min(s.selectionLength, size - s.selectionStart);
}

}  // namespace

QString formatNumEditValue(double value, int decimals, bool thousands, const rtl::FormatSettings& fs) {
    return QString::fromStdString(rtl::formatFixed(value, decimals, thousands, fs));
}

double readNumEditValue(const QString& text, const QString& controlName, const rtl::FormatSettings& fs) {
    if (!controlName.isEmpty() && text == controlName) return 0;
    const QChar separator = decimalSeparator(fs);
    QString digits = "0";
    bool hasSeparator = false;
    for (const QChar c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == separator && !hasSeparator) {
            digits += '.';
            hasSeparator = true;
        }
    }
    const double number = digits.toDouble();
    return digits != "0" && text.startsWith('-') ? -number : number;
}

NumEditKeyResult applyNumEditKey(NumEditState& s, QChar key, int decimals, double value,
                                 const rtl::FormatSettings& fs) {
    const QChar separator = decimalSeparator(fs);
    NumEditKeyResult drop{QChar(), true};

    // 1. Filter.
    if (key.isNull()) return {QChar(), false};
    if (key == ',' || key == '.') key = separator;
    if (!letThrough(key) && key != separator) return drop;
    if (value < 0 && s.caret == 0 && s.nothingSelected() && key != '-') return drop;
    if (key == separator && decimals == 0) return drop;

    // 2. Sign: toggled in place, never typed, unless it replaces everything.
    if (key == '-') {
        if (s.allSelected()) return {key, false};
        const int before = s.text.size();
        if (value > 0)
            s.text.prepend('-');
        else if (value < 0)
            s.text.remove(0, 1);
        s.caret = std::max(0, s.caret + static_cast<int>(s.text.size()) - before);
        s.selectionStart = s.caret;
        s.selectionLength = 0;
        return {QChar(), false};
    }

    // 3. Decimal separator: one only, with at most `decimals` digits after it.
    if (key == separator) {
        const int existing = s.text.indexOf(separator);
        if (existing >= 0 && !s.allSelected()) {
            s.caret = existing + 1;
            s.selectionStart = s.caret;
            s.selectionLength = 0;
            return {QChar(), false};
        }
        if (!s.allSelected() && s.caret + decimals < s.text.size()) {
            s.text.truncate(s.caret + decimals);
            keepInsideText(s);
        }
        return {key, false};
    }

    // Copy, paste, cut and backspace act as they do in any edit; they never
    // push a decimal out.
    if (key.unicode() < ' ') return {key, false};

    // 4. A full decimal part: a key typed inside it pushes the last decimal
    // out; at the end of the text the key is refused.
    const int separatorPosition = s.text.indexOf(separator) + 1;  // counted from 1
    if (separatorPosition > 0 && s.caret >= separatorPosition &&
        s.text.size() - separatorPosition >= decimals && s.nothingSelected()) {
        if (s.caret >= s.text.size()) return drop;
        s.text.chop(1);
        keepInsideText(s);
    }
    // 5. What remains goes to the edit.
    return {key, false};
}

bool numEditValueInRange(double value, double minValue, double maxValue) {
    if (minValue == 0 && maxValue == 0) return true;
    return minValue <= value && value <= maxValue;
}

}  // namespace controls

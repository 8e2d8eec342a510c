/*
 * Makes UTF-8 cell text fit for the sheet's XML. The text is decoded to UTF-16 and scanned one
 * code unit at a time. Characters XML cannot carry, and the carriage return, become "_xHHHH_"
 * escapes. An underscore that would start such an escape is escaped in turn.
 */
#include "cell_text.h"

#include <QString>

namespace xlsx {
namespace {

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

// "_xHHHH_" starts at position at of the text.
bool startsEscape(const QString& text, qsizetype at) {
    // Seven code units are needed from at, and the length test runs first so the indexing stays in
    // range: "_x0041_" matches, "_x41_" and a "_x004" at the end do not.
    if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_') return false;
    for (qsizetype i = at + 2; i < at + 6; ++i)
        if (!isHexDigit(text[i])) return false;
    return true;
}

QString escaped(char16_t c) {
    // The code is written in upper-case hex, padded to four digits: a carriage return (0xD)
    // becomes "_x000D_".
    return QStringLiteral("_x") + QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0') + u'_';
}

}  // namespace

bool xmlCannotHold(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

std::string cellText(std::string_view text) {
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QString out;
    out.reserve(decoded.size());
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        const char16_t c = decoded[i].unicode();
        // The carriage return passes xmlCannotHold but is escaped too. For an escape-like run only
        // the underscore is replaced and the rest is copied unchanged, so "_x0041_" is written as
        // "_x005F_x0041_".
        if (xmlCannotHold(c) || c == u'\r') out += escaped(c);
        else if (startsEscape(decoded, i)) out += escaped(u'_');
        else out += decoded[i];
    }
    return out.toStdString();
}

}  // namespace xlsx

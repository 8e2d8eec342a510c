/*
 * Parses command-line dates strictly, and asks the file-replacement rule whether a path may be
 * written, turning its refusal into text.
 */
#include "option_checks.h"

#include <QFile>
#include <QRegularExpression>

#include "rtl/exceptions.h"
#include "rtl/file_replacement.h"

std::optional<rtl::DateTime> commandLineDate(const QString& text) {
    static const QRegularExpression form("^([0-9]{4})-([0-9]{2})-([0-9]{2})$");
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    // The pattern admits only ASCII digits, so each toInt succeeds; whether the date exists is
    // checked next.
    const int year = match.captured(1).toInt(), month = match.captured(2).toInt(), day = match.captured(3).toInt();
    if (!rtl::isValidDate(year, month, day)) return std::nullopt;
    return rtl::encodeDate(year, month, day);
}

QString refusedOutputFile(const QString& path) {
    try {
        // The path is given in the file system's own encoding.
        rtl::checkReplaceable(QFile::encodeName(path).toStdString());
        return {};
    } catch (const rtl::Exception& refused) {
        return QString::fromUtf8(refused.what());
    }
}

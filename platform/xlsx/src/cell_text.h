#pragma once
// Texts as a workbook's XML can carry them, so that every reader gives back
// the text that was written.
//
// - The bytes are read as UTF-8 the way the rest of the module reads them
//   (QString::fromUtf8: each invalid sequence becomes U+FFFD), so a stray
//   byte can never make the sheet's XML malformed.
// - Characters XML cannot hold (the controls other than tab and line feed,
//   NUL included, and U+FFFE, U+FFFF) and the carriage return, which XML
//   readers turn into a line feed, are written in the format's escape
//   "_xHHHH_" (hexadecimal code), as spreadsheet programs write them.
// - An underscore that would start such an escape ("_x0041_" typed as text)
//   is itself escaped as "_x005F_", or readers would give back "A".
#include <string>
#include <string_view>

namespace xlsx {

std::string cellText(std::string_view text);

// A character that XML 1.0 cannot carry in a document at all.
bool xmlCannotHold(char16_t c);

}  // namespace xlsx

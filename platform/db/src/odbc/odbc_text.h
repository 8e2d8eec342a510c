#pragma once
// Texts cross ODBC as UTF-16 (the wide interface): every driver unixODBC
// loads takes it, whatever its own character set, so no text depends on
// the driver manager's code page.
#include <string>
#include <string_view>

namespace db::odbc {

// Throws EDatabaseError for text that is not valid UTF-8.
std::u16string toUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string fromUtf16(std::u16string_view utf16);

}  // namespace db::odbc

#pragma once
// libxlsxwriter writes the numbers of the XML (column widths, cell values)
// with the C library's printf, and a Qt application has adopted the user's
// locale for the C library: under pt_BR a width comes out as "9,140625", a
// file spreadsheet programs reject or misread. The library cannot be told
// otherwise, so every call into it runs inside a CLocaleScope: for its
// lifetime this thread's C library uses the "C" locale (uselocale); other
// threads and the process's locale are untouched.
#include <locale.h>

namespace xlsx {

class CLocaleScope {
public:
    CLocaleScope();  // throws xlsx::Error when the locale object cannot be made
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

}  // namespace xlsx

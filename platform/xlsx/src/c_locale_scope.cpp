/*
 * Installs a freshly made "C" locale for the calling thread on construction, and on destruction
 * puts the thread's previous locale back before freeing the made one.
 */
#include "c_locale_scope.h"

#include "xlsx/workbook.h"

namespace xlsx {

CLocaleScope::CLocaleScope() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
    if (c_ == static_cast<locale_t>(nullptr)) throw Error("Cannot create the C locale for writing the workbook");
    previous_ = uselocale(c_);
}

CLocaleScope::~CLocaleScope() {
    uselocale(previous_);
    freelocale(c_);
}

}  // namespace xlsx

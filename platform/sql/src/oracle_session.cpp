// The session's clock and NLS settings.
#include <cctype>
#include <cmath>

#include "oracle_date_model.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "sql/oracle_runtime.h"

namespace sql {

rtl::DateTime Session::sysdate() const {
    // Oracle's DATE keeps whole seconds.
    double days = clock ? clock().days : rtl::now().days;
    return rtl::DateTime(std::round(days * 86400.0) / 86400.0);
}

void Session::setNls(std::string_view name, std::string_view value) {
    std::string n = rtl::upperCase(name);
    if (n == "NLS_DATE_FORMAT") {
        detail::parseDateModel(value);  // rejects a bad model now
        dateFormat = std::string(value);
    } else if (n == "NLS_NUMERIC_CHARACTERS") {
        if (value.size() != 2 || value[0] == value[1] || std::isdigit(static_cast<unsigned char>(value[0])) ||
            std::isdigit(static_cast<unsigned char>(value[1])))
            throw rtl::Exception("ORA-12705: invalid NLS_NUMERIC_CHARACTERS value");
        decimalSeparator = value[0];
        groupSeparator = value[1];
    } else {
        throw rtl::Exception("ORA-12705: unsupported NLS parameter " + std::string(name));
    }
}

}  // namespace sql

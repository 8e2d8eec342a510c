/*
 * Binds named values to a statement's positional markers. The constructor looks up each marker
 * name with findValue and hands the match to bind. bind appends a Slot to slots_, converts the
 * value into it and passes the slot's buffer and indicator addresses to SQLBindParameter, so the
 * binding object has to stay alive while the statement executes.
 */
#include "odbc_params.h"


#include "db/database_error.h"
#include "odbc_text.h"
#include "rtl/datetime.h"
#include "rtl/text.h"

namespace db::odbc {
namespace {

// Returns the first value whose name matches by rtl::sameText, so among duplicate names the
// earlier one wins; nullptr when none matches.
const BindValue* findValue(std::span<const BindValue> values, std::string_view name) {
    for (const auto& v : values)
        if (rtl::sameText(v.name, name)) return &v;
    return nullptr;
}

SQL_TIMESTAMP_STRUCT timestampOf(rtl::DateTime value) {
    const rtl::DateParts p = rtl::decodeDateTime(value);
    SQL_TIMESTAMP_STRUCT t{};
    t.year = static_cast<SQLSMALLINT>(p.year);
    t.month = static_cast<SQLUSMALLINT>(p.month);
    t.day = static_cast<SQLUSMALLINT>(p.day);
    t.hour = static_cast<SQLUSMALLINT>(p.hour);
    t.minute = static_cast<SQLUSMALLINT>(p.minute);
    t.second = static_cast<SQLUSMALLINT>(p.second);
    // ODBC counts the fraction in nanoseconds: 250 ms becomes 250000000.
    t.fraction = static_cast<SQLUINTEGER>(p.millisecond) * 1000000u;
    return t;
}

}  // namespace

ParameterBinding::ParameterBinding(const Handle& statement, const std::vector<std::string>& markerNames,
                                   std::span<const BindValue> values) {
    for (size_t i = 0; i < markerNames.size(); ++i) {
        const BindValue* value = findValue(values, markerNames[i]);
        if (!value) raiseOra(ora::kNotAllVariablesBound, "not all variables bound (:" + markerNames[i] + ")");
        // ODBC positions start at 1, so marker 0 goes to position 1; a name used by two markers is
        // bound twice, each time into its own slot.
        bind(statement, static_cast<SQLUSMALLINT>(i + 1), *value);
    }
}

void ParameterBinding::bind(const Handle& statement, SQLUSMALLINT position, const BindValue& b) {
    // The slot is added before any conversion, and the deque keeps its address fixed as later
    // slots are appended.
    Slot& slot = slots_.emplace_back();
    const rtl::Variant& v = b.value;
    // An empty String counts as null too, so '' is sent as SQL NULL.
    const bool null = v.isNullOrEmpty() || (b.type == ParamType::String && v.toString().empty());
    slot.indicator = null ? SQL_NULL_DATA : 0;

    SQLSMALLINT cType = SQL_C_WCHAR, sqlType = SQL_WVARCHAR, digits = 0;
    SQLULEN size = 1;
    SQLPOINTER data = nullptr;
    SQLLEN bufferLength = 0;
    switch (b.type) {
        case ParamType::Float:
            if (!null) slot.real = v.toDouble();
            cType = SQL_C_DOUBLE;
            sqlType = SQL_DOUBLE;
            size = 15;
            data = &slot.real;
            break;
        case ParamType::Integer:
            // An exact decimal of 19 digits: every database takes it for any number column.
            if (!null) slot.whole = v.toInt64();
            cType = SQL_C_SBIGINT;
            sqlType = SQL_NUMERIC;
            size = 19;
            data = &slot.whole;
            break;
        case ParamType::Date:
        case ParamType::DateTime: {
            if (!null) slot.timestamp = timestampOf(b.type == ParamType::Date ? rtl::dateOf(v.toDateTime())
                                                                              : v.toDateTime());
            // A null date leaves the zeroed timestamp and so takes the 19-character form; 23 is
            // the length of 'yyyy-mm-dd hh:mm:ss.fff' with its three fraction digits.
            const bool fraction = slot.timestamp.fraction != 0;
            cType = SQL_C_TYPE_TIMESTAMP;
            sqlType = SQL_TYPE_TIMESTAMP;
            size = fraction ? 23 : 19;
            digits = fraction ? 3 : 0;
            data = &slot.timestamp;
            bufferLength = sizeof slot.timestamp;
            break;
        }
        case ParamType::String:
        case ParamType::Unknown: {
            if (!null) slot.text = toUtf16(v.toString());
            const size_t units = slot.text.size();
            // Example: 2001 UTF-16 units go as SQL_WLONGVARCHAR and 2000 as SQL_WVARCHAR; the
            // declared size is at least 1 even for empty or null text.
            sqlType = units > kLongTextBindUnits ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            size = std::max<size_t>(units, 1);
            data = slot.text.data();
            // The buffer length counts the terminator, while the indicator gives the text's bytes
            // without it, or SQL_NULL_DATA for null.
            bufferLength = static_cast<SQLLEN>((units + 1) * sizeof(char16_t));
            if (!null) slot.indicator = static_cast<SQLLEN>(units * sizeof(char16_t));
            break;
        }
    }
    check(SQLBindParameter(statement.get(), position, SQL_PARAM_INPUT, cType, sqlType, size, digits, data,
                           bufferLength, &slot.indicator),
          statement, "bind a parameter");
}

}  // namespace db::odbc

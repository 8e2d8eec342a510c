#pragma once
// Binding the values of named parameters to the positional markers of a
// statement. The buffers live in the binding, which must outlive the
// statement's execution.
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "db/bind_value.h"
#include "odbc_api.h"

namespace db::odbc {

class ParameterBinding {
public:
    // Binds, for each marker in order, the value of its name (names match
    // without regard to case). Throws ORA-01008 when a name has no value.
    ParameterBinding(const Handle& statement, const std::vector<std::string>& markerNames,
                     std::span<const BindValue> values);

private:
    struct Slot {
        double real = 0;
        SQLBIGINT whole = 0;
        SQL_TIMESTAMP_STRUCT timestamp{};
        std::u16string text;
        SQLLEN indicator = 0;
    };
    void bind(const Handle& statement, SQLUSMALLINT position, const BindValue& value);

    std::deque<Slot> slots_;  // a deque keeps the addresses ODBC was given
};

// Texts longer than this many UTF-16 units go as long texts (SQL_WLONGVARCHAR):
// Oracle refuses longer VARCHAR2 binds in SQL.
inline constexpr size_t kLongTextBindUnits = 2000;

}  // namespace db::odbc

#pragma once
// A value bound to a named parameter of a statement, with the kind the caller
// chose. Drivers turn it into the database's own representation.
#include <string>

#include "rtl/variant.h"

namespace db {

enum class ParamType { Unknown, Float, Integer, String, Date, DateTime };

struct BindValue {
    std::string name;   // without the colon, as written in the statement
    ParamType type = ParamType::Unknown;
    rtl::Variant value; // null when the parameter is null; empty when never set
};

}  // namespace db

#pragma once
// The elements of a date format model ("DD/MM/YYYY HH24:MI"), shared by
// reading and writing dates and by the check of NLS_DATE_FORMAT.
#include <string>
#include <string_view>
#include <vector>

namespace sql::detail {

extern const char* const kMonths[12];
extern const char* const kDays[7];  // from Sunday

struct DateElement {
    std::string name;     // upper-cased element, or empty for literal text
    std::string literal;
    std::string spelled;  // element as written, for the letter case of names
};

// The model's elements and literal text; ORA-01821 for an unknown element,
// ORA-01861 for an unclosed quoted literal.
std::vector<DateElement> parseDateModel(std::string_view model);

}  // namespace sql::detail

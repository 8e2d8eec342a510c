#include "oracle_date_model.h"

#include <cctype>

#include "oracle_format.h"
#include "rtl/text.h"

namespace sql::detail {

const char* const kMonths[12] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                               "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char* const kDays[7] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

namespace {

// Date model elements, longest first so "HH24" wins over "HH".
const char* const kDateElements[] = {"YYYY", "RRRR", "HH24", "HH12", "MONTH", "YY", "RR", "MM", "MON",
                                     "DDD", "DD", "DAY", "DY", "HH", "MI", "SS", "A.M.", "P.M.", "AM", "PM", "FM",
                                     "D"};

}  // namespace

std::vector<DateElement> parseDateModel(std::string_view model) {
    std::vector<DateElement> out;
    size_t i = 0;
    while (i < model.size()) {
        char c = model[i];
        if (c == '"') {
            size_t close = model.find('"', i + 1);
            if (close == std::string_view::npos) oraError("ORA-01861: literal does not match format string");
            out.push_back({"", std::string(model.substr(i + 1, close - i - 1)), ""});
            i = close + 1;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            bool found = false;
            for (const char* e : kDateElements) {
                size_t n = std::char_traits<char>::length(e);
                if (i + n <= model.size() && rtl::upperCase(model.substr(i, n)) == e) {
                    out.push_back({e, "", std::string(model.substr(i, n))});
                    i += n;
                    found = true;
                    break;
                }
            }
            if (!found) oraError("ORA-01821: date format not recognized");
            continue;
        }
        if (std::string_view("-/,.;: ").find(c) == std::string_view::npos)
            oraError("ORA-01821: date format not recognized");
        out.push_back({"", std::string(1, c), ""});
        ++i;
    }
    return out;
}

}  // namespace sql::detail

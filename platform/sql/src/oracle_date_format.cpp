// DATE to text under a format model: TO_CHAR of a date.
#include <cctype>
#include <string>

#include "civil_date.h"
#include "oracle_date_model.h"
#include "oracle_format.h"
#include "rtl/text.h"

namespace sql {
namespace detail {
namespace {

std::string caseLike(const std::string& name, const std::string& spelled) {
    if (spelled.size() >= 2 && std::islower(static_cast<unsigned char>(spelled[0]))) return rtl::lowerCase(name);
    if (spelled.size() >= 2 && std::islower(static_cast<unsigned char>(spelled[1])))
        return name.substr(0, 1) + rtl::lowerCase(std::string_view(name).substr(1));
    return name;
}

std::string padNumber(long v, int width, bool fm) {
    std::string s = std::to_string(v);
    if (!fm)
        while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

}  // namespace
}  // namespace detail

using detail::CivilDateTime;

std::string formatOracleDate(double days, std::string_view model, const Session& session) {
    (void)session;
    CivilDateTime c = detail::civilFromDays(days);
    std::string out;
    bool fm = false;
    for (const auto& e : detail::parseDateModel(model)) {
        const std::string& n = e.name;
        if (n.empty()) out += e.literal;
        else if (n == "FM") fm = !fm;
        else if (n == "YYYY" || n == "RRRR") out += detail::padNumber(c.year, 4, fm);
        else if (n == "YY" || n == "RR") out += detail::padNumber(c.year % 100, 2, fm);
        else if (n == "MM") out += detail::padNumber(c.month, 2, fm);
        else if (n == "DD") out += detail::padNumber(c.day, 2, fm);
        else if (n == "DDD") {
            double doy = detail::dayCount(c.year, c.month, c.day) - detail::dayCount(c.year, 1, 1) + 1;
            out += detail::padNumber(static_cast<long>(doy), 3, fm);
        } else if (n == "HH24") out += detail::padNumber(c.hour, 2, fm);
        else if (n == "HH" || n == "HH12") out += detail::padNumber(c.hour % 12 == 0 ? 12 : c.hour % 12, 2, fm);
        else if (n == "MI") out += detail::padNumber(c.minute, 2, fm);
        else if (n == "SS") out += detail::padNumber(c.second, 2, fm);
        else if (n == "AM" || n == "PM") out += c.hour < 12 ? "AM" : "PM";
        else if (n == "A.M." || n == "P.M.") out += c.hour < 12 ? "A.M." : "P.M.";
        else {
            // Day 1 (31/12/1899) was a Sunday.
            long weekday = ((static_cast<long>(detail::dayCount(c.year, c.month, c.day)) - 1) % 7 + 7) % 7;
            std::string name;
            if (n == "MON") name = std::string(detail::kMonths[c.month - 1]).substr(0, 3);
            else if (n == "MONTH") {
                name = detail::kMonths[c.month - 1];
                if (!fm) name.resize(9, ' ');
            } else if (n == "DY") name = std::string(detail::kDays[weekday]).substr(0, 3);
            else if (n == "DAY") {
                name = detail::kDays[weekday];
                if (!fm) name.resize(9, ' ');
            } else if (n == "D") name = std::to_string(weekday + 1);
            out += detail::caseLike(name, e.spelled);
        }
    }
    return out;
}

}  // namespace sql

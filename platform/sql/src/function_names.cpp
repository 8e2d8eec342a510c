#include "function_names.h"

#include <set>

namespace sql::detail {

bool isAggregateName(const std::string& name) {
    static const std::set<std::string> aggregates = {"COUNT", "SUM", "AVG", "MIN", "MAX", "MEDIAN", "LISTAGG"};
    return aggregates.count(name) > 0;
}

std::string dottedName(const std::vector<std::string>& names) {
    std::string dotted;
    for (const auto& n : names) dotted += (dotted.empty() ? "" : ".") + n;
    return dotted;
}

}  // namespace sql::detail

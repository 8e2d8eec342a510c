#include "function_names.h"

#include <set>

namespace sql::detail {

bool isAggregateName(const std::string& name) {
    static const std::set<std::string> aggregates = {"COUNT", "SUM", "AVG", "MIN", "MAX", "MEDIAN", "LISTAGG"};
    return aggregates.count(name) > 0;
}

bool isRankingName(const std::string& name) {
    return name == "ROW_NUMBER" || name == "RANK" || name == "DENSE_RANK";
}

std::string dottedName(const std::vector<std::string>& names) {
    std::string dotted;
    for (const auto& n : names) dotted += (dotted.empty() ? "" : ".") + n;
    return dotted;
}

}  // namespace sql::detail

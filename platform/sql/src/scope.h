#pragma once
// Binding of names: the sources (tables, views, inline views) a query block
// sees, nested scopes for subqueries, and the lookup of a column name through
// them, inner scope first.
#include <optional>
#include <string>
#include <vector>

#include "ast.h"
#include "sql/translator.h"

namespace sql::detail {

// Names are looked up often among many: reject on length and first letter first.
inline bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

struct Source {
    std::string alias;
    std::vector<ResultColumn> columns;
    bool known = false;
};

struct Scope {
    std::vector<Source> sources;
    const Scope* parent = nullptr;
};

inline const ResultColumn* columnOf(const Source& s, const std::string& name) {
    for (const auto& c : s.columns)
        if (sameName(c.name, name)) return &c;
    return nullptr;
}

inline std::optional<ColumnType> findColumn(const Source& s, const std::string& name) {
    if (const ResultColumn* c = columnOf(s, name)) return c->type;
    return std::nullopt;
}

inline const Source* sourceOf(const Scope& scope, const ColumnRef& col) {
    for (const Scope* sc = &scope; sc; sc = sc->parent) {
        if (col.names.size() >= 2) {
            const std::string& q = col.names[col.names.size() - 2];
            for (const auto& s : sc->sources)
                if (sameName(s.alias, q)) return &s;
        } else {
            for (const auto& s : sc->sources)
                if (findColumn(s, col.names.back())) return &s;
        }
    }
    return nullptr;
}

}  // namespace sql::detail

#pragma once
// Helpers of the ODBC driver's tests: running a statement and collecting its
// rows, and binding values by name.
#include <memory>
#include <string>
#include <vector>

#include "db/driver.h"

namespace odbctest {

using Row = std::vector<rtl::Variant>;

inline std::vector<Row> rowsOf(db::Connection& connection, const std::string& text,
                               const std::vector<db::BindValue>& params = {}) {
    auto cursor = connection.execute(text, params);
    std::vector<Row> rows;
    while (cursor->next()) {
        Row row;
        for (int c = 0; c < cursor->columnCount(); ++c) row.push_back(cursor->value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

inline void run(db::Connection& connection, const std::string& text, const std::vector<db::BindValue>& params = {}) {
    auto cursor = connection.execute(text, params);
    while (cursor->next()) {
    }
}

inline db::BindValue param(std::string name, db::ParamType type, rtl::Variant value) {
    return db::BindValue{std::move(name), type, std::move(value)};
}

}  // namespace odbctest

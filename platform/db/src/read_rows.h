/*
 * The constructor drains the given cursor, copying its column names, kinds and every row's values,
 * so that cursor ends exhausted and this one serves the copies from memory.
 */
#pragma once
// Rows read to the end, given back in order: a cursor that holds no
// statement open.
#include <string>
#include <vector>

#include "db/driver.h"

namespace db {

class ReadRows : public Cursor {
public:
    explicit ReadRows(Cursor& from) {
        for (int c = 0; c < from.columnCount(); ++c) {
            names_.push_back(from.columnName(c));
            kinds_.push_back(from.columnKind(c));
        }
        while (from.next()) {
            std::vector<rtl::Variant> row;
            for (int c = 0; c < from.columnCount(); ++c) row.push_back(from.value(c));
            rows_.push_back(std::move(row));
        }
    }
    int columnCount() const override { return static_cast<int>(kinds_.size()); }
    std::string columnName(int column) const override { return names_.at(static_cast<size_t>(column)); }
    ColumnKind columnKind(int column) const override { return kinds_.at(static_cast<size_t>(column)); }
    // current_ starts at the all-ones value, so the first call wraps it to 0; value() before any
    // next or after the last row throws from at().
    bool next() override { return ++current_ < rows_.size(); }
    rtl::Variant value(int column) const override { return rows_.at(current_).at(static_cast<size_t>(column)); }

private:
    std::vector<std::string> names_;
    std::vector<ColumnKind> kinds_;
    std::vector<std::vector<rtl::Variant>> rows_;
    size_t current_ = static_cast<size_t>(-1);
};

}  // namespace db

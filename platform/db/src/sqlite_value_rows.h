#pragma once
// Rows of values as the engine gave them (numbers in the runtime's decimal
// form too), held apart from any connection: read by one statement, written
// by another, on the same connection or another.
#include <sqlite3.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "sqlite_statement.h"

namespace db::sqlite {

class ValueRows {
public:
    // Every row the statement, prepared and bound, still gives. Throws
    // EDatabaseError.
    explicit ValueRows(Statement& from) : width_(sqlite3_column_count(from.get())) {
        while (from.step())
            for (int c = 0; c < width_; ++c) {
                values_.emplace_back(sqlite3_value_dup(sqlite3_column_value(from.get(), c)));
                if (!values_.back()) throw std::bad_alloc();
            }
    }

    bool empty() const { return values_.empty(); }

    // Inserts every row into a table of the connection, in the order read.
    // Throws EDatabaseError.
    void insertInto(sqlite3* db, const std::string& table) const {
        std::string text = "INSERT INTO " + table + " VALUES (";
        for (int c = 0; c < width_; ++c) text += c ? ", ?" : "?";
        Statement insert(db, text + ")");
        for (size_t at = 0; at < values_.size(); at += static_cast<size_t>(width_)) {
            for (int c = 0; c < width_; ++c)
                sqlite3_bind_value(insert.get(), c + 1, values_[at + static_cast<size_t>(c)].get());
            insert.step();
            sqlite3_reset(insert.get());
        }
    }

private:
    struct FreeValue {
        void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
    };
    int width_;
    std::vector<std::unique_ptr<sqlite3_value, FreeValue>> values_;  // row after row
};

}  // namespace db::sqlite

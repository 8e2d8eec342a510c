#pragma once
// One prepared statement of the embedded engine, finalized with its owner;
// the engine's failures raise Oracle-style errors.
#include <sqlite3.h>

#include <string>

#include "sqlite_values.h"

namespace db::sqlite {

// A name as the engine's quoted identifier.
inline std::string quotedName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& text) {
        const int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            raiseError(db, rc);
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

    // One step; true while there is a row.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        raiseError(sqlite3_db_handle(stmt_), rc);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace db::sqlite

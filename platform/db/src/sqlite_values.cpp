#include "sqlite_values.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "db/database_error.h"
#include "rtl/text.h"
#include "sql/oracle_runtime.h"

namespace db::sqlite {
namespace {

// A number or date bound must be one Oracle can hold: NaN and the infinities
// are refused: the engine would keep NULL or a value no text reads back.
double finiteValue(const BindValue& b, double v) {
    if (!std::isfinite(v))
        raiseOra(ora::kInvalidNumber, "invalid number (the value bound to :" + b.name + " is " +
                                          (std::isnan(v) ? "not a number" : "infinite") +
                                          "; only finite numbers and dates can be bound)");
    return v;
}

}  // namespace

void bind(sqlite3_stmt* stmt, int position, const BindValue& b) {
    int rc = SQLITE_OK;
    const rtl::Variant& v = b.value;
    if (v.isNullOrEmpty()) {
        rc = sqlite3_bind_null(stmt, position);
    } else {
        switch (b.type) {
            case ParamType::Integer: rc = sqlite3_bind_int64(stmt, position, v.toInt64()); break;
            case ParamType::Float:  // below NUMBER's smallest magnitude is 0, as Oracle stores it
                rc = sqlite3_bind_double(stmt, position, sql::underflowedToZero(finiteValue(b, v.toDouble())));
                break;
            case ParamType::Date:
            case ParamType::DateTime:
                rc = sqlite3_bind_double(stmt, position, finiteValue(b, v.toDateTime().days));
                break;
            case ParamType::String:
            case ParamType::Unknown: {
                const std::string t = v.toString();
                rc = t.empty() ? sqlite3_bind_null(stmt, position)
                               : sqlite3_bind_text(stmt, position, t.c_str(), static_cast<int>(t.size()),
                                                   SQLITE_TRANSIENT);
                break;
            }
        }
    }
    if (rc != SQLITE_OK) raiseError(sqlite3_db_handle(stmt), rc);
}

ColumnKind kindOfDeclaredType(const char* declared) {
    if (!declared) return ColumnKind::Unknown;
    const std::string t = rtl::upperCase(declared);
    if (t.find("DATE") != std::string::npos || t.find("TIMESTAMP") != std::string::npos) return ColumnKind::Date;
    if (t.find("CHAR") != std::string::npos || t.find("TEXT") != std::string::npos ||
        t.find("CLOB") != std::string::npos)
        return ColumnKind::Text;
    if (t.find("NUM") != std::string::npos || t.find("INT") != std::string::npos ||
        t.find("REAL") != std::string::npos || t.find("FLOA") != std::string::npos ||
        t.find("DOUB") != std::string::npos || t.find("DEC") != std::string::npos)
        return ColumnKind::Number;
    return ColumnKind::Unknown;
}

rtl::Variant columnValue(sqlite3_stmt* stmt, int column, ColumnKind kind) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL: return rtl::Variant::null();
        case SQLITE_INTEGER:
            if (kind == ColumnKind::Date) return rtl::Variant(rtl::DateTime(sqlite3_column_double(stmt, column)));
            return rtl::Variant::int64(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            if (kind == ColumnKind::Date) return rtl::Variant(rtl::DateTime(sqlite3_column_double(stmt, column)));
            return rtl::Variant(sqlite3_column_double(stmt, column));
        default: break;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    std::string text(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    if (text.empty()) return rtl::Variant::null();
    return rtl::Variant(std::move(text));
}

namespace {

// The name inside the engine's message after a known prefix ("no such table: x").
std::string after(const std::string& message, const char* prefix) {
    return message.substr(message.find(prefix) + std::strlen(prefix));
}

// The column of "no such column: NAME". Newer SQLite (3.53 here) writes a name
// that was double-quoted as "\"NAME\" - should this be a string literal in
// single-quotes?".
std::string unknownColumn(const std::string& message) {
    std::string name = after(message, ": ");
    const size_t hint = name.find(" - should this be");
    if (hint != std::string::npos) name.erase(hint);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    return name;
}

}  // namespace

void raiseError(sqlite3* db, int rc) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    if (int code = oraCodeOf(msg)) throw EDatabaseError(code, msg.substr(msg.find("ORA-")));
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY) {
        const std::string cols = msg.find(": ") != std::string::npos ? after(msg, ": ") : msg;
        raiseOra(ora::kUniqueConstraint, "unique constraint (" + rtl::upperCase(cols) + ") violated");
    }
    // The translator keeps its texts within the engine's limits where it can
    // (long chains and compounds are spelled in groups); what nests deeper
    // still is said in this layer's words, not the engine's.
    if (msg == "parser stack overflow" || msg.rfind("Expression tree is too large", 0) == 0)
        throw EDatabaseError(0, "Statement too complex: it nests subqueries or expressions deeper than the "
                                "embedded database can take");
    // A file the user may only read: say so, and that it was a write.
    if ((extended & 0xff) == SQLITE_READONLY) {
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        raiseOra(ora::kReadOnlyDatabase, "database open for read-only access: the file " +
                                             std::string(file && *file ? file : "of the database") +
                                             " can only be read, and this statement writes to it");
    }
    if (extended == SQLITE_CONSTRAINT_NOTNULL)
        raiseOra(ora::kCannotInsertNull, "cannot insert NULL into (" + rtl::upperCase(after(msg, ": ")) + ")");
    if (msg.rfind("no such table: ", 0) == 0 || msg.rfind("no such view: ", 0) == 0)
        raiseOra(ora::kTableDoesNotExist, "table or view does not exist");
    if (msg.rfind("no such column: ", 0) == 0)
        raiseOra(ora::kInvalidIdentifier, "\"" + rtl::upperCase(unknownColumn(msg)) + "\": invalid identifier");
    if (msg.rfind("no such function: ", 0) == 0)
        raiseOra(ora::kInvalidIdentifier, "\"" + rtl::upperCase(after(msg, ": ")) + "\": invalid identifier");
    throw EDatabaseError(0, msg);
}

}  // namespace db::sqlite

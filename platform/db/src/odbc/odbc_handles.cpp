// ODBC handles and the errors of the database behind them.
//
// An error carries the driver's native code and its message. When the
// message holds an Oracle error ("[Oracle][ODBC][Ora]ORA-00942: table or
// view does not exist"), the text from "ORA-" on is kept, exactly as the
// embedded driver reports it, so the error dialog's mapping works on both.
// A broken connection (SQLSTATE class 08) says so in plain words first.
#include <string_view>

#include "db/database_error.h"
#include "odbc_api.h"
#include "odbc_text.h"

namespace db::odbc {

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    const SQLRETURN rc = SQLAllocHandle(type, parent, &handle_);
    if (!SQL_SUCCEEDED(rc)) throw EDatabaseError(0, "Cannot allocate an ODBC handle");
}

Handle::~Handle() {
    if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
}

namespace {

struct Diagnostic {
    std::string state;
    SQLINTEGER native = 0;
    std::string message;
};

// The first diagnostic record; the message joins every record's text.
Diagnostic readDiagnostic(const Handle& handle) {
    Diagnostic d;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handle.type(), handle.get(), record, state, &native, text,
                                            static_cast<SQLSMALLINT>(std::size(text)), &length);
        if (!SQL_SUCCEEDED(rc)) break;
        const size_t units = std::min<size_t>(static_cast<size_t>(length), std::size(text) - 1);
        std::string message = fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text), units));
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
        if (record == 1) {
            d.state = fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(state), 5));
            d.native = native;
            d.message = std::move(message);
        } else if (!message.empty()) {
            d.message += "\n" + message;
        }
    }
    return d;
}

bool connectionLost(const std::string& state) { return state.rfind("08", 0) == 0; }

[[noreturn]] void raiseDiagnostic(const Handle& handle, const char* action) {
    const Diagnostic d = readDiagnostic(handle);
    if (d.message.empty()) throw EDatabaseError(0, std::string("ODBC call failed: ") + action);
    if (const int code = oraCodeOf(d.message)) throw EDatabaseError(code, d.message.substr(d.message.find("ORA-")));
    if (connectionLost(d.state))
        throw EDatabaseError(d.native, "The connection to the database was lost (" + d.state + "): " + d.message);
    throw EDatabaseError(d.native, d.message);
}

}  // namespace

void check(SQLRETURN rc, const Handle& handle, const char* action) {
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
    raiseDiagnostic(handle, action);
}

}  // namespace db::odbc

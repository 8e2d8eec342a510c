#pragma once
// The ODBC driver's private view of unixODBC: owned handles and the check
// that turns a failed call into an EDatabaseError. Only the driver's own
// sources include this; the public headers never see ODBC types.
#include <sql.h>
#include <sqlext.h>

#include <string>

namespace db::odbc {

// One ODBC handle, freed with its owner.
class Handle {
public:
    Handle(SQLSMALLINT type, SQLHANDLE parent);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// Throws the handle's diagnostic as an EDatabaseError unless rc succeeded.
// SQL_NO_DATA counts as success (a statement that touched no rows).
void check(SQLRETURN rc, const Handle& handle, const char* action);

}  // namespace db::odbc

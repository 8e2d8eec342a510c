#pragma once
// The driver interface: what the database component and its queries need from
// a database engine. A driver opens connections from a parameter list or a
// connection string; a connection runs statement texts written in the
// product line's dialect (Oracle) with named parameters and gives rows.
//
// The embedded driver (SQLite) translates each text before it runs it; the
// ODBC driver (odbc_driver.h, "ODBC") sends texts unchanged. Drivers register
// themselves by name; the name "ORACLE" falls back to the embedded driver
// while no Oracle driver is registered (the embedded default).
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/bind_value.h"
#include "db/param_list.h"
#include "rtl/variant.h"

namespace db {

// How a result column holds its values, as far as the driver can tell.
enum class ColumnKind { Unknown, Number, Text, Date };

// Rows of one statement, read forward once.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual int columnCount() const = 0;
    virtual std::string columnName(int column) const = 0;
    virtual ColumnKind columnKind(int column) const = 0;
    // Moves to the next row; false after the last one.
    virtual bool next() = 0;
    // Value of the current row: null, Int64, Double, text or Date.
    virtual rtl::Variant value(int column) const = 0;
};

// The rows of a statement's inline view, read before the values of the
// parameters that only its outer block reads are known (Connection::readView).
class ViewRows {
public:
    virtual ~ViewRows() = default;
};

class Connection {
public:
    virtual ~Connection() = default;
    // Runs one statement text (a PL/SQL block counts as one). Texts that give
    // rows return a cursor over them; others run to completion and return a
    // cursor without columns. Throws EDatabaseError.
    virtual std::unique_ptr<Cursor> execute(std::string_view text,
                                            std::span<const BindValue> params) = 0;
    // The engine's own handle (sqlite3* for the embedded driver).
    virtual void* nativeHandle() const = 0;
    virtual std::string driverName() const = 0;

    // Captures what a second connection needs to read as this session reads:
    // the database, the user, the session's settings and the rows of its
    // global temporary tables. The function returned opens that connection,
    // on any thread, once. Empty when the driver cannot make such a copy, or
    // while this session has a transaction open (another session would not
    // see its uncommitted work). State that server-side packages keep in the
    // session (the current company) is not carried over.
    using Opener = std::function<std::unique_ptr<Connection>()>;
    virtual Opener sessionCopy() const { return {}; }
    // Makes a statement running on this connection in another thread stop as
    // soon as it can; that statement then fails. Safe from any thread.
    virtual void interrupt() {}

    // A statement that reads one inline view, whose outer block alone reads
    // the parameters named late, can run in two parts. readView runs the
    // view without looking at the late values; null when the text has no
    // such form or the driver cannot split it. executeOver then gives the
    // statement's rows, the outer block run on this connection over those
    // rows (read on any connection of the same driver and database) with
    // every value. Both throw EDatabaseError.
    virtual std::unique_ptr<ViewRows> readView(std::string_view /*text*/, std::span<const BindValue> /*params*/,
                                               std::span<const std::string> /*late*/) {
        return nullptr;
    }
    virtual std::unique_ptr<Cursor> executeOver(std::unique_ptr<ViewRows> /*view*/, std::string_view text,
                                                std::span<const BindValue> params) {
        return execute(text, params);
    }
};

class Driver {
public:
    virtual ~Driver() = default;
    virtual std::string name() const = 0;
    // From the database component's parameter list (SERVER NAME, USER NAME...).
    virtual std::unique_ptr<Connection> connect(const ParamList& params) = 0;
    // From a host's connection string, the part after "<driver>:".
    virtual std::unique_ptr<Connection> connect(std::string_view connectionString) = 0;
};

// Drivers by name (without regard to case). The embedded driver is always
// there under "SQLITE", the ODBC driver under "ODBC". Throws EDatabaseError for an unknown name.
Driver& findDriver(std::string_view name);
void registerDriver(std::shared_ptr<Driver> driver);

// Opens "<driver>:<details>", e.g. "sqlite:/data/erp.db;user=VORLA" or
// "odbc:DSN=ERP;UID=VORLA"; the details go to the driver as they are
// (connection_string.h parses the embedded driver's).
std::unique_ptr<Connection> openConnection(std::string_view connectionString);

}  // namespace db

/*
 * Implements the ODBC driver. OdbcConnection owns an ODBC 3 environment and a connection handle
 * and connects with SQLDriverConnectW without prompting. Each execute rewrites the text with
 * toPositionalMarkers, binds its parameters on a fresh statement handle and runs it with
 * SQLExecDirectW. A result with columns becomes an OdbcCursor that owns the statement and binding,
 * and any other a NoRowsCursor. The free functions split, check and build ODBC connection strings:
 * checkOdbcDriverNames refuses file data sources and drivers named by a path.
 */
#include "db/odbc_driver.h"

#include "db/database_error.h"
#include "db/sql_params.h"
#include "odbc_api.h"
#include "odbc_cursor.h"
#include "odbc_params.h"
#include "odbc_text.h"
#include "rtl/text.h"

namespace db {
namespace {

constexpr SQLULEN kLoginTimeoutSeconds = 30;

// An environment that speaks ODBC 3.
class Environment : public odbc::Handle {
public:
    // An environment has no parent handle.
    Environment() : Handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE) {
        odbc::check(SQLSetEnvAttr(get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                    *this, "choose ODBC 3");
    }
};

class OdbcConnection : public Connection {
public:
    // environment_ is declared before connection_, so it already exists when connection_ is
    // allocated from it, and it is destroyed after it.
    explicit OdbcConnection(std::string_view connectionString) : connection_(SQL_HANDLE_DBC, environment_.get()) {
        // An unreachable server gives an error in time instead of a hang; a
        // driver that cannot time logins out keeps its own behaviour.
        SQLSetConnectAttr(connection_.get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(kLoginTimeoutSeconds),
                          0);
        std::u16string text = odbc::toUtf16(connectionString);
        // The driver's completed string goes here, up to 1024 units.
        SQLWCHAR completed[1024] = {};
        SQLSMALLINT completedLength = 0;
        const SQLRETURN rc = SQLDriverConnectW(connection_.get(), nullptr, reinterpret_cast<SQLWCHAR*>(text.data()),
                                               static_cast<SQLSMALLINT>(text.size()), completed,
                                               static_cast<SQLSMALLINT>(std::size(completed)), &completedLength,
                                               SQL_DRIVER_NOPROMPT);
        // The text held the password: wipe it before anything can throw.
        std::fill(text.begin(), text.end(), u'\0');
        std::fill(std::begin(completed), std::end(completed), SQLWCHAR{0});
        // Checked only after the wipe; on failure connected_ stays false, so the destructor does
        // not disconnect.
        odbc::check(rc, connection_, "connect");
        connected_ = true;
    }
    ~OdbcConnection() override {
        if (connected_) SQLDisconnect(connection_.get());
    }

    std::unique_ptr<Cursor> execute(std::string_view text, std::span<const BindValue> params) override {
        const PositionalText positional = toPositionalMarkers(text);
        auto statement = std::make_unique<odbc::Handle>(SQL_HANDLE_STMT, connection_.get());
        // The binding is made before execution and, for a result with columns, moves into the
        // cursor with the statement, so the bound values outlive the fetches.
        auto binding = std::make_unique<odbc::ParameterBinding>(*statement, positional.names, params);
        std::u16string wide = odbc::toUtf16(positional.text);
        odbc::check(SQLExecDirectW(statement->get(), reinterpret_cast<SQLWCHAR*>(wide.data()),
                                   static_cast<SQLINTEGER>(wide.size())),
                    *statement, "run a statement");
        SQLSMALLINT columns = 0;
        odbc::check(SQLNumResultCols(statement->get(), &columns), *statement, "count the result's columns");
        // Without columns, the statement and binding are freed on return.
        if (columns == 0) return std::make_unique<odbc::NoRowsCursor>();
        return std::make_unique<odbc::OdbcCursor>(std::move(statement), std::move(binding));
    }
    void* nativeHandle() const override { return connection_.get(); }
    std::string driverName() const override { return "ODBC"; }

private:
    Environment environment_;
    odbc::Handle connection_;
    bool connected_ = false;
};

// Example: "a;b" needs braces, "ab" does not, and an empty value never does.
bool needsBraces(std::string_view value) {
    if (value.empty()) return false;
    if (value.front() == ' ' || value.back() == ' ' || value.front() == '{') return true;
    return value.find_first_of(";{}=") != std::string_view::npos;
}

struct Attribute {
    std::string name;  // upper-cased
    std::string_view value;  // as written, braces and blanks kept
};

// The attributes of a connection string. With braces honoured a braced value
// may hold ";"; without, every ";" ends a value, as a driver manager that
// knows no braces would read it.
std::vector<Attribute> attributesOf(std::string_view text, bool braces = true) {
    std::vector<Attribute> attributes;
    size_t i = 0;
    while (i < text.size()) {
        const size_t eq = text.find('=', i);
        // Text after the last '=' that holds no '=' is dropped.
        if (eq == std::string_view::npos) break;
        Attribute attribute{rtl::upperCase(rtl::trim(text.substr(i, eq - i))), {}};
        i = eq + 1;
        const size_t start = i;
        // A braced value runs to the first single '}', skipping each doubled "}}"; an unclosed
        // brace takes the rest of the text. The value keeps its braces, and the search for ';'
        // starts after the closing brace.
        if (braces && i < text.size() && text[i] == '{') {
            for (++i; i < text.size(); ++i) {
                if (text[i] == '}') {
                    if (i + 1 < text.size() && text[i + 1] == '}') {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
        }
        const size_t semicolon = text.find(';', i);
        i = semicolon == std::string_view::npos ? text.size() : semicolon;
        attribute.value = text.substr(start, i - start);
        attributes.push_back(std::move(attribute));
        // Steps past the ';' that ended the value.
        if (i < text.size()) ++i;
    }
    return attributes;
}

// The attribute names of a connection string (outside braced values), upper-cased.
std::vector<std::string> attributeNames(std::string_view text) {
    std::vector<std::string> names;
    for (const Attribute& attribute : attributesOf(text)) names.push_back(attribute.name);
    return names;
}

}  // namespace

std::unique_ptr<Connection> openOdbc(std::string_view connectionString) {
    checkOdbcDriverNames(connectionString);
    return std::make_unique<OdbcConnection>(connectionString);
}

void checkOdbcDriverNames(std::string_view connectionString) {
    // Reading the text both ways catches a name only one reading shows: "PWD={x;FILEDSN=f}" is one
    // PWD with braces, but shows FILEDSN without.
    for (const bool braces : {true, false}) {
        for (const Attribute& attribute : attributesOf(connectionString, braces)) {
            if (attribute.name == "FILEDSN" || attribute.name == "SAVEFILE")
                throw EDatabaseError(0, "A connection string cannot name a file data source (" + attribute.name +
                                            "): register the data source in odbc.ini and name it with DSN");
            // Only a DRIVER value holding '/' or '\' is refused.
            if (attribute.name == "DRIVER" && attribute.value.find_first_of("/\\") != std::string_view::npos)
                throw EDatabaseError(0, "A connection string names an ODBC driver only as it is registered, never "
                                        "by the path of its library: add a section [Name] with Driver=<library> "
                                        "to odbcinst.ini (odbcinst -i -d -f FILE) and write DRIVER={Name}, or "
                                        "name a data source with DSN");
        }
    }
}

std::string odbcAttribute(std::string_view key, std::string_view value) {
    std::string out(key);
    out += '=';
    // Example: "pa}ss" gives PWD={pa}}ss}, and "ERP" gives DSN=ERP.
    if (!needsBraces(value)) return out.append(value);
    out += '{';
    for (const char c : value) {
        out += c;
        if (c == '}') out += '}';
    }
    return out + '}';
}

std::string withOdbcPassword(std::string_view connectionString, std::string_view password) {
    std::string out(connectionString);
    if (password.empty()) return out;
    // A separator is added unless the string is empty or already ends in ';'.
    if (!out.empty() && out.back() != ';') out += ';';
    return out + odbcAttribute("PWD", password);
}

bool odbcStringHasPassword(std::string_view connectionString) {
    // Braces are honoured, so "PWD" inside a braced value does not count.
    for (const auto& name : attributeNames(connectionString))
        if (name == "PWD" || name == "PASSWORD") return true;
    return false;
}

std::string odbcConnectionString(const ParamList& params) {
    const std::string server = params.valueOr("SERVER NAME", "");
    // A SERVER NAME holding '=' is used as a whole ODBC connection string, any other as a data
    // source name: "ERP" gives DSN=ERP.
    std::string text = server.find('=') != std::string::npos ? server : odbcAttribute("DSN", server);
    if (const std::string user = params.valueOr("USER NAME", ""); !user.empty())
        text += ";" + odbcAttribute("UID", user);
    return withOdbcPassword(text, params.valueOr("PASSWORD", ""));
}

}  // namespace db

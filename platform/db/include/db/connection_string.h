#pragma once
// Connection strings, as hosts give them to dba_open:
//
//     <driver>:<target>[;<name>[=<value>]]...
//
// e.g. sqlite:/data/erp.db;user=VORLA. The driver name runs to the first ':'.
// The target (a file, a data source) and each value are either written as
// they are, trimmed, ending at the next ';', or enclosed in double quotes with
// "" for a quote inside, so they may hold ';', '=' and blanks:
//
//     sqlite:"/data/a;b.db";user="VORLA"
//
// Option names match without regard to case; an option may stand without a
// value ("create"). Build strings from values with formatConnectionString, never
// by pasting a path or a user's text in: a file name holding ";create" then
// stays a file name.
//
// Errors never repeat the string: it may hold a password.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct ConnectionOption {
    std::string name;
    std::optional<std::string> value;  // none for a bare "create"
};

struct ConnectionString {
    std::string driver;  // empty for the details alone
    std::string target;
    std::vector<ConnectionOption> options;

    // The last option of that name (a later one overrides), or nullptr.
    const ConnectionOption* option(std::string_view name) const;
};

// The driver name (letters, digits and '_') and the details after its ':';
// the details are left to the driver, whose own syntax they may follow.
// Throws EDatabaseError when there is no driver name.
struct DriverAndDetails {
    std::string driver;
    std::string_view details;
};
DriverAndDetails splitDriverName(std::string_view text);

// "<driver>:<details>" in the syntax above. Throws EDatabaseError without a
// driver name, for an unterminated quote or text after a closing quote.
ConnectionString parseConnectionString(std::string_view text);
// The details after "<driver>:" (driver left empty); as above.
ConnectionString parseConnectionDetails(std::string_view details);

// The string that parses back into the same parts. The driver name must be
// set and hold neither ':' nor a quote.
std::string formatConnectionString(const ConnectionString& parts);
// One value in quotes, quotes inside doubled.
std::string quoteConnectionValue(std::string_view value);

}  // namespace db

#pragma once
// ODBC configuration of a test's own: odbcinst.ini and odbc.ini in a scratch
// directory, with ODBCSYSINI and ODBCINI pointing at them, so tests never
// read nor change the machine's data sources.
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The installed ODBC driver library of that file name (psqlodbcw.so,
// libsqlite3odbc.so) in the system's ODBC directory, or "" when missing.
std::string odbcDriverLibrary(const std::string& fileName);

struct DataSource {
    std::string name;
    std::string driverLibrary;
    std::map<std::string, std::string> attributes;
};

// Writes the two files into directory (replacing earlier ones) and points the
// environment at them.
void useOdbcDataSources(const std::string& directory, const std::vector<DataSource>& sources);

}  // namespace testsupport

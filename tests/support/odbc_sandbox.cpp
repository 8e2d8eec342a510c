/*
 * Writes a test's own ODBC configuration: it finds a driver library, writes odbcinst.ini and
 * odbc.ini into a directory, and points the environment at them. Each data source gets a driver
 * section named "<name> driver", which its DSN section names in Driver=.
 */
#include "testsupport/odbc_sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {

std::string odbcDriverLibrary(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Looks in each /usr/lib/<subdir>/odbc first, then in /usr/lib/odbc; the first hit wins.
    // Errors are kept in ec, so an unreadable /usr/lib only ends the loop.
    for (const auto& entry : fs::directory_iterator("/usr/lib", ec)) {
        const fs::path candidate = entry.path() / "odbc" / fileName;
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    const fs::path flat = fs::path("/usr/lib/odbc") / fileName;
    return fs::exists(flat, ec) ? flat.string() : std::string{};
}

void useOdbcDataSources(const std::string& directory, const std::vector<DataSource>& sources) {
    std::ofstream drivers(directory + "/odbcinst.ini", std::ios::trunc);
    std::ofstream dsns(directory + "/odbc.ini", std::ios::trunc);
    for (const auto& s : sources) {
        // Kept loaded: a leak checker then names the driver behind its own
        // allocations instead of an unloaded, unknown module.
        drivers << "[" << s.name << " driver]\nDriver=" << s.driverLibrary << "\nDontDLClose=1\n\n";
        dsns << "[" << s.name << "]\nDriver=" << s.name << " driver\n";
        for (const auto& [key, value] : s.attributes) dsns << key << "=" << value << "\n";
        dsns << "\n";
    }
    // The environment is changed only when neither stream reports a failure.
    if (!drivers || !dsns) throw std::runtime_error("cannot write the ODBC configuration in " + directory);
    ::setenv("ODBCSYSINI", directory.c_str(), 1);
    ::setenv("ODBCINI", (directory + "/odbc.ini").c_str(), 1);
}

}  // namespace testsupport

#pragma once
// The module's deployment settings: where a connection of its own goes and
// the password of the database role it enables. Nothing of them is built in:
// they are read from a file of "NAME=value" lines (names without regard to
// case; blank lines and lines starting with "#" or ";" are skipped):
//   DRIVER=...          ODBC for the plant's database through unixODBC; empty
//                       (or ORACLE) for the embedded database
//   SERVER NAME=...     the ODBC data source name (or a whole ODBC connection
//                       string); on the embedded database, its file
//   USER NAME=...
//   PASSWORD=...
//   ROLE PASSWORD=...   password of the role VORLA_USER
// The file is "offal_yield_report.conf" beside the module library, or the file
// the environment variable OFFAL_MODULE_CONFIG names. Keep it readable by the
// users of the host only. Passwords are never logged nor shown.
#include <string>

namespace data {

struct DeploymentSettings {
    std::string serverName;
    std::string userName;
    std::string password;
    std::string rolePassword;
    std::string driverName;  // empty: the database component's stored "ORACLE"
};

// A missing file gives empty settings. Throws rtl::Exception naming the file
// when it exists but cannot be read.
DeploymentSettings readDeploymentSettings(const std::string& path);

// OFFAL_MODULE_CONFIG, or offal_yield_report.conf in the directory of the
// library (or program) this code is linked into.
std::string deploymentSettingsPath();

}  // namespace data

// Role passwords are deployment settings, never built in: the environment
// variable ERPDB_ROLE_PASSWORD_<ROLE>, or the line "role.<ROLE>.password=..."
// of the configuration file named by ERPDB_CONFIG, or else of "erpdb.conf"
// beside the database file. Passwords are never logged nor echoed in errors.
#include <cstdlib>
#include <fstream>
#include <string>

#include "packages.h"
#include "rtl/text.h"

namespace erpdb::server {

std::optional<std::string> configuredRolePassword(const std::string& role, const char* databaseFile) {
    const std::string upperRole = rtl::upperCase(role);
    if (const char* env = std::getenv(("ERPDB_ROLE_PASSWORD_" + upperRole).c_str())) return std::string(env);

    std::string configPath;
    if (const char* env = std::getenv("ERPDB_CONFIG")) {
        configPath = env;
    } else if (databaseFile && *databaseFile) {
        const std::string file = databaseFile;
        const auto slash = file.rfind('/');
        configPath = (slash == std::string::npos ? std::string(".") : file.substr(0, slash)) + "/erpdb.conf";
    }
    std::ifstream in(configPath);
    const std::string key = "role." + upperRole + ".password=";
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= key.size() && rtl::sameText(line.substr(0, key.size()), key))
            return line.substr(key.size());
    }
    return std::nullopt;
}

}  // namespace erpdb::server

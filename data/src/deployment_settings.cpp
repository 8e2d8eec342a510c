/*
 * Reads the deployment settings from a "NAME=value" file into a struct and finds that file's path.
 * The path is the environment override if set, otherwise the file beside the binary holding this
 * code.
 */
#include "data/deployment_settings.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/param_list.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace data {

DeploymentSettings readDeploymentSettings(const std::string& path) {
    DeploymentSettings settings;
    std::error_code ec;
    // An error while checking the path also gives empty settings.
    if (!std::filesystem::exists(path, ec)) return settings;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw rtl::Exception("Cannot read the module's settings file " + path);
    db::ParamList lines;
    std::string line;
    while (std::getline(in, line)) {
        // The CR is stripped so that files with CR LF line ends read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = rtl::trim(line);
        if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';') continue;
        // The untrimmed line is stored; trimming is used only to decide which lines to skip.
        lines.add(line);
    }
    settings.serverName = lines.valueOr("SERVER NAME", "");
    settings.userName = lines.valueOr("USER NAME", "");
    settings.password = lines.valueOr("PASSWORD", "");
    settings.rolePassword = lines.valueOr("ROLE PASSWORD", "");
    // Only the driver value is trimmed, and every other value is kept as read.
    settings.driverName = rtl::trim(lines.valueOr("DRIVER", ""));
    return settings;
}

std::string deploymentSettingsPath() {
    // A variable that is set but empty is ignored.
    if (const char* env = std::getenv("OFFAL_MODULE_CONFIG"); env && *env) return env;
    Dl_info info{};
    // Passing dladdr the address of this static yields the file of the library holding it, not the
    // host program.
    static const int anchor = 0;  // an object of the library this code is linked into
    std::filesystem::path directory = ".";
    // When the lookup fails, the file is looked for in the current directory.
    if (dladdr(&anchor, &info) && info.dli_fname)
        directory = std::filesystem::absolute(info.dli_fname).parent_path();
    return (directory / "offal_yield_report.conf").string();
}

}  // namespace data

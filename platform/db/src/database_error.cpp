/*
 * Builds and raises errors whose message starts with an "ORA-nnnnn: " code, and recovers that code
 * from a message's first line.
 */
#include "db/database_error.h"

#include <cctype>
#include <cstdio>

namespace db {

std::string oraMessage(int code, const std::string& text) {
    char prefix[16];
    // %05d pads to five digits: code 942 gives "ORA-00942: ".
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    return prefix + text;
}

void raiseOra(int code, const std::string& text) { throw EDatabaseError(code, oraMessage(code, text)); }

int oraCodeOf(const std::string& message) {
    const auto lineEnd = message.find('\n');
    const auto pos = message.find("ORA-");
    // Only an ORA- on the first line counts, and only with exactly five digits: "ORA-00942: x"
    // gives 942, "ORA-942" and "ORA-123456" give 0.
    if (pos == std::string::npos || (lineEnd != std::string::npos && pos > lineEnd)) return 0;
    int code = 0;
    size_t i = pos + 4;
    size_t digits = 0;
    for (; i < message.size() && std::isdigit(static_cast<unsigned char>(message[i])); ++i, ++digits)
        code = code * 10 + (message[i] - '0');
    return digits == 5 ? code : 0;
}

}  // namespace db

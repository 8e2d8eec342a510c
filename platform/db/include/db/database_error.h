#pragma once
// Errors reported by a database. The message is the database's own text
// ("ORA-00942: table or view does not exist"); code() is its error number
// (942), or 0 when the database gave none.
#include <string>

#include "rtl/exceptions.h"

namespace db {

class EDatabaseError : public rtl::Exception {
public:
    EDatabaseError(int code, const std::string& message) : Exception(message), code_(code) {}
    int code() const noexcept { return code_; }
    const char* className() const noexcept override { return "EDatabaseError"; }

private:
    int code_;
};

// Oracle's usual error numbers, as the embedded engine reports them too.
namespace ora {
inline constexpr int kUniqueConstraint = 1;        // ORA-00001
inline constexpr int kResourceBusy = 54;           // ORA-00054
inline constexpr int kInvalidIdentifier = 904;     // ORA-00904
inline constexpr int kTableDoesNotExist = 942;     // ORA-00942
inline constexpr int kNotAllVariablesBound = 1008; // ORA-01008
inline constexpr int kCannotInsertNull = 1400;     // ORA-01400
inline constexpr int kInvalidNumber = 1722;        // ORA-01722
inline constexpr int kRoleNotGranted = 1924;       // ORA-01924
inline constexpr int kInvalidRolePassword = 1979;  // ORA-01979
inline constexpr int kCannotResolveService = 12154; // ORA-12154
inline constexpr int kReadOnlyDatabase = 16000;    // ORA-16000
}  // namespace ora

// "ORA-00942: table or view does not exist" from a code and a text.
std::string oraMessage(int code, const std::string& text);
[[noreturn]] void raiseOra(int code, const std::string& text);

// The code of a message that begins with "ORA-nnnnn" (anywhere in its first
// line), or 0.
int oraCodeOf(const std::string& message);

}  // namespace db

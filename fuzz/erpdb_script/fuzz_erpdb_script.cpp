// Any script splits without a crash or a hang; every statement starts on a
// line of the script, in order, and holds code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "erpdb/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : script) lines += c == '\n';
    int previous = 0;
    for (const erpdb::ScriptStatement& s : erpdb::splitScript(script)) {
        if (s.line < 1 || s.line > lines || s.line < previous || s.text.empty() || s.text.size() > size) std::abort();
        previous = s.line;
    }
    return 0;
}

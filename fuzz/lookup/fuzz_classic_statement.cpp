// The classic lookup's title-click rewrite on any statement text and column
// name (split at the first NUL byte): it must return, never crash or throw,
// and a rewritten text must rewrite again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/classic_statement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view text = input.substr(0, split);
    const std::string_view column = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    const std::string once = lookup::orderedByColumnText(text, column);
    lookup::orderedByColumnText(once + "\r\n", column);
    lookup::wordSearchValue(text, lookup::MatchMode::Contents);
    return 0;
}

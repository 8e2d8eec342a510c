// Any text must load or fail with ELocalizerError; whatever loaded answers
// for every language it lists.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "grid/localizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    grid::Localizer localizer;
    try {
        localizer.loadFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const grid::ELocalizerError&) {
        return 0;
    }
    localizer.setActive(true);
    for (size_t i = 0; i < localizer.languages().size(); ++i) {
        localizer.setLanguageIndex(static_cast<int>(i));
        (void)localizer.text("cxSFilterBoxCaption", "built-in");
    }
    return 0;
}

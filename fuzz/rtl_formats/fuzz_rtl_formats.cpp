// The first byte picks the function, the next eight are a double; the rest is
// the format or the text. Each must give a result or throw rtl::Exception
// (EConvertError): no crash, no hang, no undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "rtl/exceptions.h"
#include "rtl/number_format.h"
#include "rtl/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    double value = 0;
    std::memcpy(&value, data + 1, sizeof value);
    const std::string_view text(reinterpret_cast<const char*>(data) + 9, size - 9);
    try {
        switch (data[0] % 6) {
            case 0: (void)rtl::formatFloat(text, value); break;
            case 1: (void)rtl::formatDateTime(text, rtl::DateTime(value)); break;
            case 2: (void)rtl::strToDate(text); break;
            case 3: (void)rtl::strToDateTime(text); break;
            case 4: (void)rtl::tryStrToFloat(text); break;
            case 5: (void)rtl::tryStrToInt64(text); break;
        }
    } catch (const rtl::Exception&) {
    }
    return 0;
}

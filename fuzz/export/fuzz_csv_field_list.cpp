// Any text given as the CSV route's JSON field list must be accepted or
// refused with rtl::Exception: no crash, no hang, no other exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/query.h"
#include "forms/csv_export.h"
#include "rtl/exceptions.h"

namespace {

// A closed query with no fields: elements are read up to their "campo".
db::Query& dataSet() {
    static db::Query* query = new db::Query();
    return *query;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const QJsonArray list = forms::parseCsvFieldList(text);
        forms::csvColumnsOf(list, dataSet());
    } catch (const rtl::Exception&) {
    }
    return 0;
}

#include "workbook_texts.h"

#include <utility>

namespace yield_offal::workbook {

const char* inLanguage(const Texts& texts, int language) {
    return language >= 1 && language <= 3 ? texts[static_cast<size_t>(language - 1)] : texts[0];
}

std::string numberFormatCode(std::string_view displayFormat) {
    // The formats of the report's layout. "#.###.###,#" shows up to seven
    // decimals only when there are any, and nothing for zero: it totals whole
    // heads and pieces, so the whole-number code with an empty zero section
    // reads the same.
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"#,0;-#,0", "#,##0;-#,##0"},
        {"0,;-0,", "#,##0;-#,##0"},
        {"#,0.000;-#,0.000", "#,##0.000;-#,##0.000"},
        {"0.000%", "0.000\"%\""},
        {"#.###.###,#;-#.###.###,#", "#,##0;-#,##0;\"\""},
    };
    for (const auto& [format, code] : kCodes)
        if (format == displayFormat) return std::string(code);
    return {};
}

}  // namespace yield_offal::workbook

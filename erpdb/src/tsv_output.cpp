/*
 * Turns a cursor into tab-separated text: a header line of escaped column names, then one line per
 * row. Each value is rendered by its type, so nulls are empty, dates print as year-month-day
 * hour:minute:second, and integers are exact.
 */
#include "erpdb/tsv_output.h"

#include <cmath>
#include <cstdio>

#include "rtl/c_number.h"

namespace erpdb {
namespace {

std::string number(double v) {
    if (v == 0) return "0";  // also -0
    // Whole values below 1e15 print with no decimals (42.0 gives "42"); anything else uses 15
    // significant digits.
    const bool whole = std::fabs(v) < 1e15 && v == std::trunc(v);
    return whole ? rtl::cNumberText(v, std::chars_format::fixed, 0)
                 : rtl::cNumberText(v, std::chars_format::general, 15);
}

// Backslash is doubled and tab and newline are escaped, so a field never splits a line or a
// column, and the escapes read back unambiguously.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string tsvValue(const rtl::Variant& value) {
    // Null and empty both give an empty field, so the output cannot tell the two apart.
    if (value.isNullOrEmpty()) return {};
    if (value.type() == rtl::VarType::Date) {
        const rtl::DateParts p = rtl::decodeDateTime(value.toDateTime());
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                      p.second);
        return buf;
    }
    if (value.type() == rtl::VarType::Int64 || value.type() == rtl::VarType::Integer)
        return std::to_string(value.toInt64());
    if (value.isNumeric()) return number(value.toDouble());
    return escaped(value.toString());
}

long printRows(db::Cursor& cursor, std::ostream& out) {
    const int n = cursor.columnCount();
    for (int c = 0; c < n; ++c) out << (c ? "\t" : "") << escaped(cursor.columnName(c));
    out << '\n';
    long rows = 0;
    while (cursor.next()) {
        for (int c = 0; c < n; ++c) out << (c ? "\t" : "") << tsvValue(cursor.value(c));
        out << '\n';
        ++rows;
    }
    // The count leaves out the header line.
    return rows;
}

}  // namespace erpdb

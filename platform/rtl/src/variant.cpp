/*
 * Implements the tagged Variant: a VarType tag paired with a stored value. The whole-number kinds
 * up to Int64 share the int64_t alternative, UInt64 keeps its own, the floating kinds share
 * double, the three string kinds share std::string, and arrays hold a shared const vector. The
 * tag, not the alternative, decides how each conversion reads the value, so every std::get relies
 * on the factories having stored the matching alternative. Conversions to text, double, integers,
 * bool and DateTime go through the rtl text and formatting functions under the caller's
 * FormatSettings. They throw EVariantError or EConvertError when a value cannot convert.
 */
#include "rtl/variant.h"

#include <cmath>
#include <limits>

#include "rtl/exceptions.h"
#include "rtl/number_format.h"
#include "rtl/text.h"

namespace rtl {

// These names appear in the conversion error messages; a tag outside the listed enumerators falls
// through to "Unknown".
const char* varTypeName(VarType type) {
    switch (type) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::SmallInt: return "SmallInt";
    case VarType::Integer: return "Integer";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Date: return "Date";
    case VarType::Boolean: return "Boolean";
    case VarType::ShortInt: return "ShortInt";
    case VarType::Byte: return "Byte";
    case VarType::Word: return "Word";
    case VarType::LongWord: return "LongWord";
    case VarType::Int64: return "Int64";
    case VarType::UInt64: return "UInt64";
    case VarType::AnsiString: return "AnsiString";
    case VarType::UnicodeString: return "UnicodeString";
    case VarType::OleStr: return "OleStr";
    case VarType::Array: return "Array";
    }
    return "Unknown";
}

Variant Variant::null() { return {VarType::Null, std::monostate{}}; }
// Small integer kinds are widened into int64_t, and only the tag keeps their original width, which
// operator== compares.
Variant Variant::smallInt(int16_t v) { return {VarType::SmallInt, int64_t{v}}; }
Variant Variant::shortInt(int8_t v) { return {VarType::ShortInt, int64_t{v}}; }
Variant Variant::byte(uint8_t v) { return {VarType::Byte, int64_t{v}}; }
Variant Variant::word(uint16_t v) { return {VarType::Word, int64_t{v}}; }
Variant Variant::longWord(uint32_t v) { return {VarType::LongWord, int64_t{v}}; }
Variant Variant::int64(int64_t v) { return {VarType::Int64, v}; }
// UInt64 keeps a uint64_t, so values above the int64 maximum are not lost; the conversions read
// that alternative separately.
Variant Variant::uint64(uint64_t v) { return {VarType::UInt64, v}; }
// A Single is stored widened to double, which holds the float's value exactly.
Variant Variant::single(float v) { return {VarType::Single, double{v}}; }
Variant Variant::currency(double v) {
    // Currency is rounded to four decimals when made: 1.23456 becomes round(12345.6) / 10000 =
    // 1.2346.
    return {VarType::Currency, std::round(v * 10000.0) / 10000.0};
}
Variant Variant::ansiString(std::string v) { return {VarType::AnsiString, std::move(v)}; }
Variant Variant::oleStr(std::string v) { return {VarType::OleStr, std::move(v)}; }
Variant Variant::array(std::vector<Variant> items) {
    // The items are moved into a shared const vector, so copies of the Variant share the same
    // items.
    return {VarType::Array, std::make_shared<const std::vector<Variant>>(std::move(items))};
}

bool Variant::isNumeric() const {
    switch (type_) {
    case VarType::SmallInt: case VarType::Integer: case VarType::Single: case VarType::Double:
    case VarType::Currency: case VarType::ShortInt: case VarType::Byte: case VarType::Word:
    case VarType::LongWord: case VarType::Int64: case VarType::UInt64:
        return true;
    default:
        return false;
    }
}

bool Variant::isString() const {
    return type_ == VarType::AnsiString || type_ == VarType::UnicodeString ||
           type_ == VarType::OleStr;
}

std::string Variant::toString(const FormatSettings& fs) const {
    switch (type_) {
    case VarType::Empty:
    case VarType::Null:
        return {};
    case VarType::Single:
    case VarType::Double:
        return floatToStr(std::get<double>(value_), fs);
    case VarType::Currency:
        return currToStr(std::get<double>(value_), fs);
    case VarType::Date:
        // A Date stores its day count as a double and is wrapped in DateTime only for formatting.
        return dateTimeToStr(DateTime(std::get<double>(value_)), fs);
    case VarType::Boolean:
        return std::get<bool>(value_) ? "True" : "False";
    case VarType::UInt64:
        return std::to_string(std::get<uint64_t>(value_));
    case VarType::Array:
        throw EVariantError("Could not convert variant of type (Array) into type (String)");
    default:
        // What remains are string kinds or integer kinds held as int64_t; Boolean, UInt64 and the
        // floating kinds are handled above because their alternatives differ.
        if (isString()) return std::get<std::string>(value_);
        return std::to_string(std::get<int64_t>(value_));
    }
}

double Variant::toDouble(const FormatSettings& fs) const {
    // Strings are parsed with the settings' decimal separator, and a text that is not a number
    // throws from strToFloat.
    if (isString()) return strToFloat(std::get<std::string>(value_), fs);
    switch (type_) {
    case VarType::Single: case VarType::Double: case VarType::Currency: case VarType::Date:
        return std::get<double>(value_);
    case VarType::Boolean:
        // True converts to -1.0, not 1.0, and so becomes -1 through toInt64.
        return std::get<bool>(value_) ? -1.0 : 0.0;
    case VarType::UInt64:
        return static_cast<double>(std::get<uint64_t>(value_));
    case VarType::Empty: case VarType::Null: case VarType::Array:
        throw EVariantError(std::string("Could not convert variant of type (") + varTypeName(type_) +
                            ") into type (Double)");
    default:
        return static_cast<double>(std::get<int64_t>(value_));
    }
}

int64_t Variant::toInt64(const FormatSettings& fs) const {
    // Strings go through strToInt64, which accepts only whole numbers (with "$" or "0x" hex), so
    // "2,5" throws rather than rounding.
    if (isString()) return strToInt64(std::get<std::string>(value_));
    switch (type_) {
    case VarType::Int64: case VarType::Integer: case VarType::SmallInt: case VarType::ShortInt:
    case VarType::Byte: case VarType::Word: case VarType::LongWord:
        return std::get<int64_t>(value_);
    default: {
        // Floating values round to the nearest integer, halves to even, as
        // the variant conversions of the platform do.
        const double d = toDouble(fs);
        // The bounds are -2^63, inclusive, and 2^63, exclusive, as doubles; the negated test also
        // sends NaN to the error, and a UInt64 above the int64 maximum fails here too.
        if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18))
            throw EVariantError("Variant value out of range for Int64");
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        return static_cast<int64_t>(std::nearbyint(d));
    }
    }
}

int32_t Variant::toInt32(const FormatSettings& fs) const {
    const int64_t v = toInt64(fs);
    // Narrowing is checked after the full 64-bit conversion, so rounding comes first: 2147483647.4
    // rounds to 2147483647 and fits.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw EVariantError("Variant value out of range for Integer");
    return static_cast<int32_t>(v);
}

bool Variant::toBool() const {
    if (type_ == VarType::Boolean) return std::get<bool>(value_);
    if (isString()) {
        // Text is trimmed and upper-cased first, so " true " and "False" are recognised; any other
        // text must parse as a number.
        const std::string t = upperCase(trim(std::get<std::string>(value_)));
        if (t == "TRUE") return true;
        if (t == "FALSE") return false;
        // The number is read with strToFloat's default settings, since toBool takes no
        // FormatSettings.
        return strToFloat(t) != 0;
    }
    return toDouble() != 0;
}

DateTime Variant::toDateTime(const FormatSettings& fs) const {
    // Strings are parsed as date text; every other value is taken as a day count with the time of
    // day as fraction, so 1.5 is day 1 at noon.
    if (isString()) return strToDateTime(std::get<std::string>(value_), fs);
    return DateTime(toDouble(fs));
}

const std::vector<Variant>& Variant::items() const {
    if (type_ != VarType::Array) throw EVariantError("Variant is not an array");
    return *std::get<std::shared_ptr<const std::vector<Variant>>>(value_);
}

bool operator==(const Variant& a, const Variant& b) {
    // Arrays compare element by element, recursing through operator== for nested arrays; otherwise
    // the tags must match as well as the values, so SmallInt 1 and Int64 1 differ.
    if (a.type_ == VarType::Array || b.type_ == VarType::Array)
        return a.type_ == b.type_ && a.items() == b.items();
    return a.type_ == b.type_ && a.value_ == b.value_;
}

}  // namespace rtl

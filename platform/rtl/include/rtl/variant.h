#pragma once
// The tagged value that crosses the shared routines, the database layer and the
// lookup dialogs. Text is kept as UTF-8 whatever its string kind.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "rtl/datetime.h"
#include "rtl/format_settings.h"

namespace rtl {

enum class VarType {
    Empty,
    Null,
    SmallInt,   // 16-bit signed
    Integer,    // 32-bit signed
    Single,
    Double,
    Currency,   // fixed point, four decimals
    Date,
    Boolean,
    ShortInt,   // signed byte
    Byte,       // unsigned byte
    Word,       // 16-bit unsigned
    LongWord,   // 32-bit unsigned
    Int64,
    UInt64,
    AnsiString,     // 8-bit string
    UnicodeString,  // 16-bit string
    OleStr,         // OLE automation string
    Array,
};

const char* varTypeName(VarType type);

class Variant {
public:
    Variant() = default;  // empty
    Variant(int32_t v) : type_(VarType::Integer), value_(int64_t{v}) {}
    Variant(double v) : type_(VarType::Double), value_(v) {}
    Variant(bool v) : type_(VarType::Boolean), value_(v) {}
    Variant(const char* v) : type_(VarType::UnicodeString), value_(std::string(v)) {}
    Variant(std::string v) : type_(VarType::UnicodeString), value_(std::move(v)) {}
    Variant(DateTime v) : type_(VarType::Date), value_(v.days) {}

    static Variant null();
    static Variant smallInt(int16_t v);
    static Variant shortInt(int8_t v);
    static Variant byte(uint8_t v);
    static Variant word(uint16_t v);
    static Variant longWord(uint32_t v);
    static Variant int64(int64_t v);
    static Variant uint64(uint64_t v);
    static Variant single(float v);
    static Variant currency(double v);  // rounded to four decimals
    static Variant ansiString(std::string v);
    static Variant oleStr(std::string v);
    static Variant array(std::vector<Variant> items);

    VarType type() const { return type_; }
    bool isEmpty() const { return type_ == VarType::Empty; }
    bool isNull() const { return type_ == VarType::Null; }
    bool isNullOrEmpty() const { return isEmpty() || isNull(); }
    bool isNumeric() const;  // integers of every width, floating point, currency
    bool isString() const;   // 8-bit, 16-bit and OLE strings

    // Text under the settings: empty and null give "", integers plain digits,
    // floating point as floatToStr, dates "dd/mm/yyyy" plus the time when there
    // is one, Booleans "True"/"False". Arrays raise EVariantError.
    std::string toString(const FormatSettings& fs = formatSettings()) const;
    // Numbers; text converts under the settings. Null and empty raise
    // EVariantError, bad text EConvertError.
    double toDouble(const FormatSettings& fs = formatSettings()) const;
    int64_t toInt64(const FormatSettings& fs = formatSettings()) const;
    int32_t toInt32(const FormatSettings& fs = formatSettings()) const;
    bool toBool() const;
    DateTime toDateTime(const FormatSettings& fs = formatSettings()) const;
    const std::vector<Variant>& items() const;  // arrays only

    friend bool operator==(const Variant& a, const Variant& b);

private:
    using Storage = std::variant<std::monostate, int64_t, uint64_t, double, bool, std::string,
                                 std::shared_ptr<const std::vector<Variant>>>;
    Variant(VarType type, Storage value) : type_(type), value_(std::move(value)) {}

    VarType type_ = VarType::Empty;
    Storage value_;
};

}  // namespace rtl

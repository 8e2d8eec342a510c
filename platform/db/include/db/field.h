#pragma once
// A field of a query's result: one column, read at the query's current row.
#include <string>

#include "rtl/datetime.h"
#include "rtl/variant.h"

namespace db {

class Query;

// Numbers come as floating-point fields and dates as date-time fields, as the
// product line's database reports them.
enum class FieldType { String, Float, DateTime };

class Field {
public:
    Field(Query& query, int index, std::string name, FieldType type)
        : query_(&query), index_(index), name_(std::move(name)), type_(type) {}

    const std::string& fieldName() const { return name_; }
    int index() const { return index_; }
    FieldType dataType() const { return type_; }

    // The column title; the field name until set.
    const std::string& displayLabel() const { return label_.empty() ? name_ : label_; }
    void setDisplayLabel(std::string label) { label_ = std::move(label); }
    // Format for displayText: a number format for Float fields, a date format
    // for DateTime fields; empty gives the default text.
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format) { displayFormat_ = std::move(format); }

    // Value at the current row: null, a Double, a Date or a text. Null when the
    // query has no current row.
    rtl::Variant value() const;
    bool isNull() const { return value().isNullOrEmpty(); }
    std::string asString() const;       // "" for null
    double asFloat() const;             // 0 for null; text converts or throws
    int32_t asInteger() const;          // rounded; 0 for null
    rtl::DateTime asDateTime() const;   // day 0 for null
    // The value through the display format; "" for null.
    std::string displayText() const;
    // Another value of this field (a row a grid shows) through the display format.
    std::string displayTextOf(const rtl::Variant& value) const;

    // Cached update: changes the value at the current row in memory only.
    void setValue(const rtl::Variant& value);

private:
    std::string textOf(const rtl::Variant& value) const;

    Query* query_;
    int index_;
    std::string name_;
    FieldType type_;
    std::string label_;
    std::string displayFormat_;
};

}  // namespace db

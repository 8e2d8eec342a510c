#pragma once
// The named parameters of a query (":name" in its text). Names match without
// regard to case and every occurrence of a name takes the one value.
#include <string>
#include <string_view>
#include <vector>

#include "db/bind_value.h"
#include "rtl/datetime.h"

namespace db {

class Param {
public:
    explicit Param(std::string name) { value_.name = std::move(name); }
    const std::string& name() const { return value_.name; }
    ParamType dataType() const { return value_.type; }
    const rtl::Variant& value() const { return value_.value; }
    bool isNull() const { return value_.value.isNullOrEmpty(); }
    bool bound() const { return !value_.value.isEmpty(); }

    void setAsFloat(double v);
    void setAsInteger(int64_t v);
    // An empty text is bound as null, as Oracle stores it.
    void setAsString(std::string v);
    void setAsDate(rtl::DateTime v);      // the time of day is dropped
    void setAsDateTime(rtl::DateTime v);
    void clear();                         // null, keeping the type

    const BindValue& bindValue() const { return value_; }

private:
    BindValue value_;
};

class QueryParams {
public:
    // Rebuilds the list from a statement text; values of names that stay are
    // kept (as the parameter list of a data set does when its text changes).
    void rebuild(const std::vector<std::string>& names);

    int count() const { return static_cast<int>(params_.size()); }
    Param& operator[](int i) { return params_.at(static_cast<size_t>(i)); }
    const Param& operator[](int i) const { return params_.at(static_cast<size_t>(i)); }
    Param* find(std::string_view name);
    // Throws EDatabaseError when the text has no such parameter.
    Param& byName(std::string_view name);
    std::vector<BindValue> bindValues() const;

private:
    std::vector<Param> params_;
};

}  // namespace db

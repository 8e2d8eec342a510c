/*
 * Param setters pair a ParamType tag with an rtl::Variant value, and QueryParams keeps an ordered
 * list of Params looked up by name through rtl::sameText. rebuild reshapes that list to a new name
 * order while keeping values already set, and bindValues copies each Param's bind value in list
 * order.
 */
#include "db/query_params.h"

#include "db/database_error.h"
#include "rtl/text.h"

namespace db {

void Param::setAsFloat(double v) {
    value_.type = ParamType::Float;
    value_.value = rtl::Variant(v);
}

void Param::setAsInteger(int64_t v) {
    value_.type = ParamType::Integer;
    value_.value = rtl::Variant::int64(v);
}

void Param::setAsString(std::string v) {
    value_.type = ParamType::String;
    // An empty string is stored as null, so it binds as NULL while the type stays String.
    value_.value = v.empty() ? rtl::Variant::null() : rtl::Variant(std::move(v));
}

void Param::setAsDate(rtl::DateTime v) {
    value_.type = ParamType::Date;
    value_.value = rtl::Variant(rtl::dateOf(v));
}

void Param::setAsDateTime(rtl::DateTime v) {
    value_.type = ParamType::DateTime;
    value_.value = rtl::Variant(v);
}

void Param::clear() { value_.value = rtl::Variant::null(); }

void QueryParams::rebuild(const std::vector<std::string>& names) {
    std::vector<Param> fresh;
    fresh.reserve(names.size());
    for (const auto& name : names) {
        // find still searches the old list here, which is why params_ is replaced only after the
        // loop; a name listed twice copies the same old Param.
        if (Param* old = find(name)) {
            Param kept = *old;
            fresh.push_back(std::move(kept));
        } else {
            fresh.emplace_back(name);
        }
    }
    params_ = std::move(fresh);
}

Param* QueryParams::find(std::string_view name) {
    for (auto& p : params_)
        if (rtl::sameText(p.name(), name)) return &p;
    return nullptr;
}

Param& QueryParams::byName(std::string_view name) {
    if (Param* p = find(name)) return *p;
    throw EDatabaseError(0, "Parameter '" + std::string(name) + "' not found");
}

std::vector<BindValue> QueryParams::bindValues() const {
    std::vector<BindValue> out;
    out.reserve(params_.size());
    for (const auto& p : params_) out.push_back(p.bindValue());
    return out;
}

}  // namespace db

#include "db/query.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "db/database.h"
#include "db/database_error.h"
#include "db/sql_params.h"
#include "rtl/number_format.h"
#include "rtl/text.h"

namespace db {
namespace {

// The field type of a column from the driver's kind and, when the driver
// cannot tell, from the values themselves.
FieldType fieldTypeOf(ColumnKind kind, const std::vector<std::vector<rtl::Variant>>& rows, int column) {
    switch (kind) {
        case ColumnKind::Number: return FieldType::Float;
        case ColumnKind::Date: return FieldType::DateTime;
        case ColumnKind::Text: return FieldType::String;
        case ColumnKind::Unknown: break;
    }
    bool anyValue = false, allNumbers = true, allDates = true;
    for (const auto& row : rows) {
        const rtl::Variant& v = row[static_cast<size_t>(column)];
        if (v.isNullOrEmpty()) continue;
        anyValue = true;
        allNumbers = allNumbers && v.isNumeric();
        allDates = allDates && v.type() == rtl::VarType::Date;
    }
    if (!anyValue) return FieldType::String;
    if (allNumbers) return FieldType::Float;
    if (allDates) return FieldType::DateTime;
    return FieldType::String;
}

// A number a driver gave as exact text ("-1234567890123456789012.5"), with a
// point whatever the module's decimal separator.
std::optional<double> driverNumber(const rtl::Variant& v) {
    if (v.type() != rtl::VarType::UnicodeString) return std::nullopt;
    const std::string text = v.toString();
    double d = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return d;
}

rtl::Variant normalized(const rtl::Variant& v, FieldType type) {
    if (v.isNullOrEmpty()) return rtl::Variant::null();
    switch (type) {
        case FieldType::Float:
            if (const auto exact = driverNumber(v)) return rtl::Variant(*exact);
            return rtl::Variant(v.toDouble());
        case FieldType::DateTime: return rtl::Variant(v.toDateTime());
        case FieldType::String:
            if (v.type() == rtl::VarType::Date) return rtl::Variant(rtl::dateTimeToStr(v.toDateTime()));
            return rtl::Variant(v.toString());
    }
    return v;
}

}  // namespace

Query::Query(std::string databaseName) : databaseName_(std::move(databaseName)) {}

Query::~Query() {
    if (attachedTo_) attachedTo_->detach(this);
}

void Query::setDatabaseName(std::string alias) {
    close();
    if (attachedTo_) attachedTo_->detach(this);
    attachedTo_ = nullptr;
    databaseName_ = std::move(alias);
}

void Query::setSql(std::vector<std::string> lines) {
    sql_ = std::move(lines);
    textChanged();
}

void Query::setSqlText(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (end < text.size() || !line.empty()) lines.emplace_back(line);
        start = end + 1;
    }
    setSql(std::move(lines));
}

void Query::addSql(std::string line) {
    sql_.push_back(std::move(line));
    textChanged();
}

void Query::clearSql() {
    sql_.clear();
    textChanged();
}

std::string Query::sqlText() const {
    std::string text;
    for (size_t i = 0; i < sql_.size(); ++i) {
        if (i) text += '\n';
        text += sql_[i];
    }
    return text;
}

void Query::textChanged() {
    close();
    paramsStale_ = true;
}

QueryParams& Query::params() {
    if (paramsStale_) {
        params_.rebuild(parameterNames(sqlText()));
        paramsStale_ = false;
    }
    return params_;
}

Database& Query::database() const { return databaseByAlias(databaseName_); }

std::unique_ptr<Cursor> Query::run() {
    Database& db = database();
    if (attachedTo_ != &db) {
        if (attachedTo_) attachedTo_->detach(this);
        db.attach(this);
        attachedTo_ = &db;
    }
    const auto binds = params().bindValues();
    for (const auto& b : binds)
        if (b.value.isEmpty()) raiseOra(ora::kNotAllVariablesBound, "not all variables bound (:" + b.name + ")");
    return db.connection().execute(sqlText(), binds);
}

void Query::open() {
    if (active_) return;
    auto cursor = run();
    const int columns = cursor->columnCount();
    if (columns == 0) throw EDatabaseError(0, "The statement gives no rows to open");

    std::vector<std::vector<rtl::Variant>> rows;
    while (cursor->next()) {
        std::vector<rtl::Variant> row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(cursor->value(c));
        rows.push_back(std::move(row));
    }
    fields_.clear();
    for (int c = 0; c < columns; ++c) {
        const FieldType type = fieldTypeOf(cursor->columnKind(c), rows, c);
        for (auto& row : rows) row[static_cast<size_t>(c)] = normalized(row[static_cast<size_t>(c)], type);
        fields_.push_back(std::make_unique<Field>(*this, c, cursor->columnName(c), type));
    }
    rows_ = std::move(rows);
    active_ = true;
    first();
    if (afterOpen) afterOpen(*this);
}

void Query::execSql() {
    close();
    auto cursor = run();
    while (cursor->next()) {
    }
}

void Query::close() {
    active_ = false;
    rows_.clear();
    fields_.clear();
    current_ = -1;
    eof_ = bof_ = true;
}

void Query::requireActive(const char* action) const {
    if (!active_) throw EDatabaseError(0, std::string("Cannot ") + action + " a closed dataset");
}

void Query::first() {
    requireActive("navigate");
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void Query::next() {
    requireActive("navigate");
    if (current_ + 1 < static_cast<int>(rows_.size())) {
        ++current_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior() {
    requireActive("navigate");
    if (current_ > 0) {
        --current_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::last() {
    requireActive("navigate");
    current_ = static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

int Query::recordCount() const {
    requireActive("count the records of");
    return static_cast<int>(rows_.size());
}

int Query::recNo() const { return current_ + 1; }

bool Query::bookmarkValid(Bookmark bookmark) const {
    return active_ && bookmark >= 0 && bookmark < static_cast<int>(rows_.size());
}

void Query::gotoBookmark(Bookmark bookmark) {
    if (!bookmarkValid(bookmark)) throw EDatabaseError(0, "Record not found");
    current_ = bookmark;
    bof_ = eof_ = false;
}

Field& Query::field(int index) { return *fields_.at(static_cast<size_t>(index)); }

Field* Query::findField(std::string_view name) {
    for (auto& f : fields_)
        if (rtl::sameText(f->fieldName(), name)) return f.get();
    return nullptr;
}

Field& Query::fieldByName(std::string_view name) {
    if (Field* f = findField(name)) return *f;
    throw EDatabaseError(0, "Field '" + std::string(name) + "' not found");
}

const rtl::Variant& Query::valueAt(int column) const {
    static const rtl::Variant kNull = rtl::Variant::null();
    if (!active_ || current_ < 0) return kNull;
    return rows_[static_cast<size_t>(current_)][static_cast<size_t>(column)];
}

void Query::setValueAt(int column, const rtl::Variant& value) {
    if (!active_ || current_ < 0) throw EDatabaseError(0, "Dataset not in edit or insert mode");
    rows_[static_cast<size_t>(current_)][static_cast<size_t>(column)] =
        normalized(value, fields_[static_cast<size_t>(column)]->dataType());
}

}  // namespace db

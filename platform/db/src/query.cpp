/*
 * Runs SQL through a Database found by alias and keeps the result rows in memory for navigation.
 * open calls run, which may take rows prepared by readAhead, and fetches all rows or only the
 * first. It then picks each column's FieldType from the driver's kind or the fetched values and
 * normalizes the values to that type; later fetches fit new rows to the same types. Changing the
 * SQL or the alias closes the dataset and drops read-ahead entries, and state changes reach the
 * registered DataSource objects through notify.
 */
#include "db/query.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "db/data_source.h"
#include "db/database.h"
#include "db/database_error.h"
#include "db/rows_ahead.h"
#include "db/sql_params.h"
#include "rtl/exceptions.h"
#include "rtl/number_format.h"
#include "rtl/text.h"

namespace db {
namespace {

// The field type of a column from the driver's kind and, when the driver
// cannot tell, from the values themselves.
FieldType fieldTypeOf(ColumnKind kind, const std::vector<std::vector<rtl::Variant>>& rows, int column) {
    switch (kind) {
        // Driver-typed columns skip the scan; every number column becomes Float, integers
        // included.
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
    // A column with no non-null value becomes String, and so does one that mixes numbers with
    // dates or with anything else.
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

// A value read after the type was chosen from earlier rows: normalized when
// it fits the type, else kept as text rather than failing the fetch.
rtl::Variant fitted(const rtl::Variant& v, FieldType type) {
    try {
        // Only rtl::Exception is caught; the value then keeps its text form.
        return normalized(v, type);
    } catch (const rtl::Exception&) {
        return rtl::Variant(v.toString());
    }
}

}  // namespace

Query::Query(std::string databaseName) : databaseName_(std::move(databaseName)) {}

Query::~Query() {
    if (attachedTo_) attachedTo_->detach(this);
    // Iterates over a copy, since a source may remove itself from sources_ while it hears of the
    // destruction.
    const std::vector<DataSource*> sources = sources_;
    for (DataSource* source : sources) source->dataSetDestroyed();
}

void Query::setDatabaseName(std::string alias) {
    // Read-ahead entries and the attachment belong to the old database, so both go; the new alias
    // is resolved only when the query next runs.
    close();
    ahead_.clear();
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
        // Pieces end at LF, with a trailing CR dropped; the empty piece after a final line break
        // is not kept, so 'a\r\n' gives one line and '' gives none.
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
    ahead_.clear();
    // params() rebuilds the parameter list from the new text on its next call.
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

Database& Query::attachedDatabase() {
    Database& db = database();
    // When the alias now names another database, the attachment moves to it.
    if (attachedTo_ != &db) {
        if (attachedTo_) attachedTo_->detach(this);
        db.attach(this);
        attachedTo_ = &db;
    }
    return db;
}

std::unique_ptr<Cursor> Query::run() {
    Database& db = attachedDatabase();
    const auto binds = params().bindValues();
    for (const auto& b : binds)
        if (b.value.isEmpty()) raiseOra(ora::kNotAllVariablesBound, "not all variables bound (:" + b.name + ")");
    const std::string text = sqlText();
    const auto found = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& a) { return a->isFor(text, binds); });
    if (found != ahead_.end()) {
        // A matching read-ahead entry is removed whether or not take yields rows; when it yields
        // none, the statement runs afresh on the query's own connection.
        const std::unique_ptr<RowsAhead> ahead = std::move(*found);
        ahead_.erase(found);
        if (auto rows = ahead->take(db.connection(), binds)) return rows;
    }
    return db.connection().execute(text, binds);
}

void Query::dropReadAhead() { ahead_.clear(); }

void Query::readAhead(std::vector<BindValue> binds, std::vector<std::string> late) {
    const std::string text = sqlText();
    // Earlier entries for the same text and binds are dropped first.
    std::erase_if(ahead_, [&](const auto& a) { return a->isFor(text, binds); });
    Connection::Opener open;
    try {
        open = attachedDatabase().connection().sessionCopy();
    } catch (const EDatabaseError&) {
        return;  // the query runs when it opens, and meets the failure there
    }
    if (open) ahead_.push_back(std::make_unique<RowsAhead>(std::move(open), text, std::move(binds), std::move(late)));
}

void Query::open() {
    if (active_) return;
    auto cursor = run();
    const int columns = cursor->columnCount();
    // A statement that gives no columns is refused; execSql runs statements without asking for
    // rows.
    if (columns == 0) throw EDatabaseError(0, "The statement gives no rows to open");

    // Rows come raw first: a column the driver cannot type takes its type
    // from them (all rows, or on demand the first).
    std::vector<std::string> names;
    std::vector<ColumnKind> kinds;
    for (int c = 0; c < columns; ++c) {
        names.push_back(cursor->columnName(c));
        kinds.push_back(cursor->columnKind(c));
    }
    cursor_ = std::move(cursor);
    rows_.clear();
    fields_.clear();
    try {
        // fields_ is empty during this fetch, so rows arrive raw; -1 reads every row, while 1
        // reads only the first, which then alone decides the types of columns the driver cannot
        // type.
        fetch(fetchOnDemand_ ? 1 : -1);
    } catch (...) {
        // On failure the query stays closed, with no cursor and no rows; fields_ was already
        // cleared.
        cursor_.reset();
        rows_.clear();
        throw;
    }
    for (int c = 0; c < columns; ++c) {
        const auto column = static_cast<size_t>(c);
        // Each column's type is chosen from the raw rows before those rows are converted to it.
        const FieldType type = fieldTypeOf(kinds[column], rows_, c);
        for (auto& row : rows_) row[column] = normalized(row[column], type);
        fields_.push_back(std::make_unique<Field>(*this, c, names[column], type));
    }
    active_ = true;
    // An empty result opens with no current row and with both bof_ and eof_ set.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    notify(DataEvent::ActiveChanged);
    if (afterOpen) afterOpen(*this);
}

int Query::fetch(int count) {
    if (!cursor_) return 0;
    Cursor& cursor = *cursor_;
    const int columns = cursor.columnCount();
    int read = 0;
    // A negative count reads to the end; once the cursor is exhausted it is dropped, so later
    // calls return 0.
    while (count < 0 || read < count) {
        if (!cursor.next()) {
            cursor_.reset();
            break;
        }
        std::vector<rtl::Variant> row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            rtl::Variant v = cursor.value(c);
            // Until the fields exist (inside open) rows stay as the driver gives them.
            if (!fields_.empty()) v = fitted(v, fields_[static_cast<size_t>(c)]->dataType());
            row.push_back(std::move(v));
        }
        rows_.push_back(std::move(row));
        ++read;
    }
    return read;
}

int Query::fetchMore(int count) {
    requireActive("fetch from");
    const int read = fetch(count);
    // Sources hear RowsFetched only when at least one row arrived.
    if (read > 0) notify(DataEvent::RowsFetched);
    return read;
}

void Query::setFetchOnDemand(bool on) {
    // The fetch mode takes effect only at the next open, so the dataset is closed.
    close();
    fetchOnDemand_ = on;
}

void Query::execSql() {
    close();
    auto cursor = run();
    // Rows are drained and discarded; no fields are built and the dataset stays closed.
    while (cursor->next()) {
    }
}

void Query::close() {
    const bool wasActive = active_;
    active_ = false;
    cursor_.reset();
    rows_.clear();
    fields_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    // ActiveChanged goes out only when an open dataset closes, so repeated close calls stay
    // silent.
    if (wasActive) notify(DataEvent::ActiveChanged);
}

void Query::removeDataSource(DataSource* source) { std::erase(sources_, source); }

void Query::notify(DataEvent event) {
    // A source may let go of the query while it hears the event.
    const std::vector<DataSource*> sources = sources_;
    // Each source in the copy is told only while it is still listed, so one removed by an earlier
    // source during this event is skipped.
    for (DataSource* source : sources)
        if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) source->notify(event);
}

void Query::moveTo(int row, bool bof, bool eof) {
    const bool moved = row != current_;
    current_ = row;
    bof_ = bof;
    eof_ = eof;
    // Scrolled goes out only when the row changes; bof_ and eof_ are updated either way.
    if (moved) notify(DataEvent::Scrolled);
}

void Query::requireActive(const char* action) const {
    if (!active_) throw EDatabaseError(0, std::string("Cannot ") + action + " a closed dataset");
}

void Query::first() {
    requireActive("navigate");
    moveTo(rows_.empty() ? -1 : 0, true, rows_.empty());
}

void Query::next() {
    requireActive("navigate");
    // At the last fetched row one more row is fetched; at the true end current_ stays and eof_ is
    // set without a notification.
    if (current_ + 1 >= static_cast<int>(rows_.size())) fetchMore(1);
    if (current_ + 1 < static_cast<int>(rows_.size()))
        moveTo(current_ + 1, false, false);
    else
        eof_ = true;
}

void Query::prior() {
    requireActive("navigate");
    if (current_ > 0)
        moveTo(current_ - 1, false, false);
    else
        bof_ = true;
}

void Query::last() {
    requireActive("navigate");
    fetchMore(-1);
    // With no rows this leaves current_ at -1 with bof_ and eof_ set.
    moveTo(static_cast<int>(rows_.size()) - 1, rows_.empty(), true);
}

int Query::recordCount() {
    requireActive("count the records of");
    // Counting fetches every remaining row, which fetch-on-demand otherwise defers.
    fetchMore(-1);
    return static_cast<int>(rows_.size());
}

int Query::recNo() const { return current_ + 1; }

bool Query::bookmarkValid(Bookmark bookmark) {
    if (!active_ || bookmark < 0) return false;
    // A bookmark is a row index. Example: with 10 rows fetched, bookmark 14 gives missing 5 and
    // fetches rows 10 to 14 if the cursor has them; a closed dataset gives false without fetching.
    const int missing = bookmark + 1 - static_cast<int>(rows_.size());
    if (missing > 0) fetchMore(missing);
    return bookmark < static_cast<int>(rows_.size());
}

void Query::gotoBookmark(Bookmark bookmark) {
    if (!bookmarkValid(bookmark)) throw EDatabaseError(0, "Record not found");
    moveTo(bookmark, false, false);
}

// An index out of range throws std::out_of_range from vector::at.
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
    // Without a current row the shared null is returned; column must be below the field count.
    if (!active_ || current_ < 0) return kNull;
    return rows_[static_cast<size_t>(current_)][static_cast<size_t>(column)];
}

const rtl::Variant& Query::fetchedValue(int row, int column) const {
    return rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

void Query::setValueAt(int column, const rtl::Variant& value) {
    if (!active_ || current_ < 0) throw EDatabaseError(0, "Dataset not in edit or insert mode");
    // The value is converted to the field's type without the text fallback that fitted gives
    // fetched rows.
    rows_[static_cast<size_t>(current_)][static_cast<size_t>(column)] =
        normalized(value, fields_[static_cast<size_t>(column)]->dataType());
    notify(DataEvent::RecordChanged);
}

}  // namespace db

#include "db/rows_ahead.h"

#include "rtl/text.h"

namespace db {
namespace {

// Rows read to the end, given back in order.
class ReadRows : public Cursor {
public:
    explicit ReadRows(Cursor& from) {
        for (int c = 0; c < from.columnCount(); ++c) {
            names_.push_back(from.columnName(c));
            kinds_.push_back(from.columnKind(c));
        }
        while (from.next()) {
            std::vector<rtl::Variant> row;
            for (int c = 0; c < from.columnCount(); ++c) row.push_back(from.value(c));
            rows_.push_back(std::move(row));
        }
    }
    int columnCount() const override { return static_cast<int>(kinds_.size()); }
    std::string columnName(int column) const override { return names_.at(static_cast<size_t>(column)); }
    ColumnKind columnKind(int column) const override { return kinds_.at(static_cast<size_t>(column)); }
    bool next() override { return ++current_ < rows_.size(); }
    rtl::Variant value(int column) const override { return rows_.at(current_).at(static_cast<size_t>(column)); }

private:
    std::vector<std::string> names_;
    std::vector<ColumnKind> kinds_;
    std::vector<std::vector<rtl::Variant>> rows_;
    size_t current_ = static_cast<size_t>(-1);
};

bool sameBind(const BindValue& a, const BindValue& b) {
    return rtl::sameText(a.name, b.name) && a.type == b.type && a.value == b.value;
}

}  // namespace

RowsAhead::RowsAhead(Connection::Opener open, std::string text, std::vector<BindValue> binds)
    : open_(std::move(open)), text_(std::move(text)), binds_(std::move(binds)), thread_([this] { read(); }) {}

RowsAhead::~RowsAhead() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        if (reading_) reading_->interrupt();
    }
    if (thread_.joinable()) thread_.join();
}

bool RowsAhead::isFor(std::string_view text, std::span<const BindValue> binds) const {
    if (text != text_ || binds.size() != binds_.size()) return false;
    for (size_t i = 0; i < binds.size(); ++i)
        if (!sameBind(binds[i], binds_[i])) return false;
    return true;
}

std::unique_ptr<Cursor> RowsAhead::take() {
    if (thread_.joinable()) thread_.join();
    return std::move(rows_);
}

// Any failure leaves no rows: the statement runs again where its error
// belongs, on the caller's connection.
void RowsAhead::read() {
    std::unique_ptr<Connection> connection;
    try {
        connection = open_();
    } catch (...) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        reading_ = connection.get();
    }
    std::unique_ptr<Cursor> rows;
    try {
        auto cursor = connection->execute(text_, binds_);
        rows = std::make_unique<ReadRows>(*cursor);
    } catch (...) {
    }
    std::lock_guard lock(mutex_);
    reading_ = nullptr;  // before the connection goes
    rows_ = std::move(rows);
}

}  // namespace db

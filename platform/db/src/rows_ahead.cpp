#include "db/rows_ahead.h"

#include <malloc.h>

#include <algorithm>

#include "read_rows.h"
#include "rtl/text.h"

namespace db {

RowsAhead::RowsAhead(Connection::Opener open, std::string text, std::vector<BindValue> binds,
                     std::vector<std::string> late)
    : open_(std::move(open)),
      text_(std::move(text)),
      binds_(std::move(binds)),
      late_(std::move(late)),
      thread_([this] { read(); }) {}

RowsAhead::~RowsAhead() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        if (reading_) reading_->interrupt();
    }
    if (thread_.joinable()) thread_.join();
}

bool RowsAhead::isLate(const BindValue& b) const {
    return std::any_of(late_.begin(), late_.end(), [&](const std::string& name) { return rtl::sameText(name, b.name); });
}

bool RowsAhead::isFor(std::string_view text, std::span<const BindValue> binds) const {
    if (text != text_ || binds.size() != binds_.size()) return false;
    for (size_t i = 0; i < binds.size(); ++i) {
        const BindValue& a = binds[i];
        const BindValue& b = binds_[i];
        if (!rtl::sameText(a.name, b.name) || a.type != b.type) return false;
        if (!isLate(b) && a.value != b.value) return false;
    }
    return true;
}

std::unique_ptr<Cursor> RowsAhead::take(Connection& own, std::span<const BindValue> binds) {
    if (thread_.joinable()) thread_.join();
    if (rows_) return std::move(rows_);
    if (view_) return own.executeOver(std::move(view_), text_, binds);
    return nullptr;
}

// Any failure leaves no rows: the statement runs again where its error
// belongs, on the caller's connection.
void RowsAhead::read() {
    // The thread allocates in a memory arena of its own: what the reading
    // used there goes back to the system once the connection is closed, or
    // every reading would leave an arena's worth behind in the process.
    struct ReturnMemory {
        ~ReturnMemory() { malloc_trim(0); }
    } returnMemory;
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
    std::unique_ptr<ViewRows> view;
    try {
        if (late_.empty()) {
            auto cursor = connection->execute(text_, binds_);
            rows = std::make_unique<ReadRows>(*cursor);
        } else {
            view = connection->readView(text_, binds_, late_);
        }
    } catch (...) {
    }
    std::lock_guard lock(mutex_);
    reading_ = nullptr;  // before the connection goes
    rows_ = std::move(rows);
    view_ = std::move(view);
}

}  // namespace db

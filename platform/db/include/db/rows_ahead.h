#pragma once
// A statement read ahead: its rows read on a connection and a thread of their
// own while the caller goes on, and kept until a query opens with the same
// text and parameter values (Query::readAhead).
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "db/bind_value.h"
#include "db/driver.h"

namespace db {

class RowsAhead {
public:
    // Starts the thread: it opens the connection and reads every row. The
    // values of the parameters named late are not known yet (their types
    // are): then only the part of the text that does not read them runs
    // ahead (Connection::readView), when the text has one.
    RowsAhead(Connection::Opener open, std::string text, std::vector<BindValue> binds,
              std::vector<std::string> late = {});
    // Stops the reading when it is still going and waits for the thread.
    ~RowsAhead();
    RowsAhead(const RowsAhead&) = delete;
    RowsAhead& operator=(const RowsAhead&) = delete;

    // The same text and values; a late parameter need only have its type.
    bool isFor(std::string_view text, std::span<const BindValue> binds) const;
    // Waits for the reading; the rows as a cursor (the rest of the text run
    // on own with binds, after a reading in part), or null when the reading
    // failed or found nothing to run ahead: the caller then runs the
    // statement itself and meets any failure there.
    std::unique_ptr<Cursor> take(Connection& own, std::span<const BindValue> binds);

private:
    void read();
    bool isLate(const BindValue& b) const;

    Connection::Opener open_;
    std::string text_;
    std::vector<BindValue> binds_;
    std::vector<std::string> late_;
    std::mutex mutex_;  // guards what the two threads share: the fields below
    Connection* reading_ = nullptr;
    bool stopped_ = false;
    std::unique_ptr<Cursor> rows_;
    std::unique_ptr<ViewRows> view_;
    std::thread thread_;  // last: it starts once the rest is set up
};

}  // namespace db

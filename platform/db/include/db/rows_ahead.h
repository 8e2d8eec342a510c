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
    // Starts the thread: it opens the connection and reads every row.
    RowsAhead(Connection::Opener open, std::string text, std::vector<BindValue> binds);
    // Stops the reading when it is still going and waits for the thread.
    ~RowsAhead();
    RowsAhead(const RowsAhead&) = delete;
    RowsAhead& operator=(const RowsAhead&) = delete;

    bool isFor(std::string_view text, std::span<const BindValue> binds) const;
    // Waits for the reading; the rows as a cursor, or null when it failed:
    // the caller then runs the statement itself and meets the failure there.
    std::unique_ptr<Cursor> take();

private:
    void read();

    Connection::Opener open_;
    std::string text_;
    std::vector<BindValue> binds_;
    std::mutex mutex_;  // guards what the two threads share: the fields below
    Connection* reading_ = nullptr;
    bool stopped_ = false;
    std::unique_ptr<Cursor> rows_;
    std::thread thread_;  // last: it starts once the rest is set up
};

}  // namespace db

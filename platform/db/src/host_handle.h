#pragma once
// The handle that dba_open gives a host: a connection and the text of its last
// failure. A database component adopts the connection inside it.
#include <memory>
#include <string>

#include "db/driver.h"

namespace db {

struct HostHandle {
    static constexpr unsigned kMagic = 0x44424148;  // "DBAH": catches foreign pointers
    unsigned magic = kMagic;
    std::unique_ptr<Connection> connection;
    std::string lastError;
};

// The connection of a dba_open handle, or null for anything else.
Connection* connectionFromHandle(void* handle);

}  // namespace db

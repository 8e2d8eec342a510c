// The C interface for hosts. Errors never cross it as exceptions.
#include "db/dbaccess.h"

#include <exception>
#include <string>

#include "host_handle.h"

namespace db {

// Null, or a pointer whose magic field is not kMagic, yields null.
Connection* connectionFromHandle(void* handle) {
    auto* h = static_cast<HostHandle*>(handle);
    return h && h->magic == HostHandle::kMagic ? h->connection.get() : nullptr;
}

}  // namespace db

namespace {

// Being thread_local, each thread reads its own last open failure.
thread_local std::string openError;  // dba_open's failure, read with dba_last_error(NULL)

db::HostHandle* hostHandle(void* handle) {
    auto* h = static_cast<db::HostHandle*>(handle);
    return h && h->magic == db::HostHandle::kMagic ? h : nullptr;
}

}  // namespace

extern "C" int dba_open(const char* connection, void** handle) {
    // Without somewhere to store the handle, nothing is opened.
    if (!handle) return 1;
    *handle = nullptr;
    try {
        auto h = std::make_unique<db::HostHandle>();
        // A null text is treated as empty, which openConnection rejects for lacking a colon.
        h->connection = db::openConnection(connection ? connection : "");
        *handle = h.release();
        openError.clear();
        return 0;
    } catch (const std::exception& e) {
        openError = e.what();
        return 1;
    }
}

extern "C" int dba_exec(void* handle, const char* statement) {
    db::HostHandle* h = hostHandle(handle);
    if (!h) return 1;
    try {
        // Rows are stepped through and discarded; success clears the error text, and failure
        // stores it in lastError.
        auto cursor = h->connection->execute(statement ? statement : "", {});
        while (cursor->next()) {
        }
        h->lastError.clear();
        return 0;
    } catch (const std::exception& e) {
        h->lastError = e.what();
        return 1;
    }
}

extern "C" const char* dba_last_error(void* handle) {
    // The returned pointer lives until this thread's next dba_open changes openError.
    if (!handle) return openError.c_str();
    db::HostHandle* h = hostHandle(handle);
    return h ? h->lastError.c_str() : "invalid handle";
}

extern "C" void dba_close(void* handle) {
    db::HostHandle* h = hostHandle(handle);
    if (!h) return;
    h->magic = 0;
    // Deleting the handle frees its connection with it.
    delete h;
}

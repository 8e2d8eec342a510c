#pragma once
// A fresh embedded ERP database (schema created, a few companies and parent
// production orders) in a directory of its own, removed with the object, and
// host connections to it as a host opens them (dba_open over the recording
// driver, so every statement they run is captured).
#include <string>

#include "testsupport/scratch_directory.h"

namespace testdb {

class ErpDatabase {
public:
    ErpDatabase();
    ErpDatabase(const ErpDatabase&) = delete;
    ErpDatabase& operator=(const ErpDatabase&) = delete;

    const std::string& directory() const { return directory_.path(); }
    const std::string& path() const { return path_; }

    // A host connection handle (dba_open); close it with dba_close.
    void* openHostConnection() const;
    // Runs a statement on a host connection; fails the test on error.
    static void exec(void* handle, const std::string& statement);

private:
    testsupport::ScratchDirectory directory_;
    std::string path_ = directory_.file("erp.db");
};

}  // namespace testdb

#pragma once
// Opening an ERP database file through the database access layer, creating
// its schema and seeding it.
#include <memory>
#include <string>

#include "db/driver.h"
#include "erpdb/generator.h"

namespace erpdb {

// A connection of the embedded driver (with the server library) to the file.
// user is the database user the session reports; empty for the default.
std::unique_ptr<db::Connection> openDatabase(const std::string& path, bool create = false,
                                             const std::string& user = {});

// Runs every schema script on a new, empty file. Throws db::EDatabaseError.
void createSchema(db::Connection& connection);

// Runs the generator on the connection's database.
SeedSummary seed(db::Connection& connection, const SeedOptions& options);

}  // namespace erpdb

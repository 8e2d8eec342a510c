#pragma once
// A deterministic sample beef plant for the ERP database: companies and their
// parameters, production lines, species and typifications, slaughter lots and
// carcass weighings, production orders of every operation with their lots,
// leftovers, condemnations, deboning weighings and stock movements. The same
// options always give the same rows.
#include <cstdint>
#include <map>
#include <string>

#include "rtl/datetime.h"

struct sqlite3;

namespace erpdb {

struct SeedOptions {
    rtl::DateTime start = rtl::DateTime(45292.0);  // 01/01/2024
    int days = 30;
    int headsPerDay = 2000;
    uint64_t seed = 1;
};

// Rows written per table (Oracle names).
using SeedSummary = std::map<std::string, long>;

// Writes the sample into a database whose schema exists and holds no sample
// yet, in one transaction. Throws rtl::Exception.
SeedSummary seedDatabase(sqlite3* db, const SeedOptions& options);

}  // namespace erpdb

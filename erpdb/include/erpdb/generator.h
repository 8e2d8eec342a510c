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

// Every date of the sample lies in years 1 to 9999, as the product reads
// them. The dates reach kSeedDaysBefore days before the first day (purchase
// orders, leftovers of earlier days) and kSeedDaysAfter days after the last
// (cancellations), so the days seeded must lie between these two.
inline constexpr int kSeedDaysBefore = 10;
inline constexpr int kSeedDaysAfter = 2;
rtl::DateTime earliestSeedStart();  // 0001-01-11
rtl::DateTime latestSeedDay();      // 9999-12-29

// Writes the sample into a database whose schema exists and holds no sample
// yet, in one transaction. Throws rtl::Exception, also for days outside the
// span above.
SeedSummary seedDatabase(sqlite3* db, const SeedOptions& options);

}  // namespace erpdb

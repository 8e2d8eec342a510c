#pragma once
// A seeded sample database shared by the tests of a suite: one week of a
// small plant, created once per test binary, read-only for the tests (each
// test that writes uses its own session-private rows or its own file).
#include <string>

#include "erpdb/generator.h"

namespace erpdbtest {

// Path of the seeded file (created on first use, removed at exit).
const std::string& sampleDatabase();
erpdb::SeedOptions sampleOptions();

}  // namespace erpdbtest

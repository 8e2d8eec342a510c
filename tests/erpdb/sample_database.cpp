/*
 * Builds the shared sample once: the first sampleDatabase call constructs a function-local static
 * Sample, which creates a scratch file, its schema and seeded rows from sampleOptions.
 */
#include "sample_database.h"

#include "erpdb/database_file.h"
#include "rtl/datetime.h"
#include "testsupport/scratch_directory.h"

namespace erpdbtest {

erpdb::SeedOptions sampleOptions() {
    erpdb::SeedOptions o;
    o.start = rtl::encodeDate(2024, 3, 4);
    o.days = 7;
    o.headsPerDay = 200;
    o.seed = 7;
    return o;
}

namespace {

struct Sample {
    testsupport::ScratchDirectory dir;
    // dir is declared before path, so the directory exists before path is built from it.
    std::string path = dir.file("plant.db");
    Sample() {
        auto connection = erpdb::openDatabase(path, true);
        erpdb::createSchema(*connection);
        erpdb::seed(*connection, sampleOptions());
    }
};

}  // namespace

const std::string& sampleDatabase() {
    static Sample sample;
    return sample.path;
}

}  // namespace erpdbtest

#include "sample_database.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "erpdb/database_file.h"
#include "rtl/datetime.h"

namespace erpdbtest {

erpdb::SeedOptions sampleOptions() {
    erpdb::SeedOptions o;
    o.start = rtl::encodeDate(2024, 3, 4);
    o.days = 7;
    o.headsPerDay = 200;
    o.seed = 7;
    return o;
}

std::string freshDirectory(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("offal-erpdb-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

namespace {

struct Sample {
    std::string dir = freshDirectory("sample");
    std::string path = dir + "/plant.db";
    Sample() {
        auto connection = erpdb::openDatabase(path, true);
        erpdb::createSchema(*connection);
        erpdb::seed(*connection, sampleOptions());
    }
    ~Sample() { std::filesystem::remove_all(dir); }
};

}  // namespace

const std::string& sampleDatabase() {
    static Sample sample;
    return sample.path;
}

}  // namespace erpdbtest

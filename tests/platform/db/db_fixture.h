#pragma once
// A fresh embedded database file per test, with a database component on the
// alias "Data_Base" over it (no server library: these tests are about the
// access layer itself).
#include <gtest/gtest.h>

#include <string>

#include "db/database.h"
#include "testsupport/scratch_directory.h"

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.file("test.db");
        database_.setParamsText("SERVER NAME=" + path_ + "\nSERVER LIBRARY=none");
        createFile();
    }
    void TearDown() override { database_.close(); }
    // Connection string of the same file for dba_open.
    std::string connectionString() const { return "sqlite:" + path_ + ";server_library=none"; }

    void createFile();

    testsupport::ScratchDirectory dir_;
    std::string path_;
    db::Database database_{"Data_Base", "SQLITE"};
};

#pragma once
// A fresh embedded database file per test, with a database component on the
// alias "Data_Base" over it (no server library: these tests are about the
// access layer itself).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "db/database.h"

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("offal-db-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "test.db").string();
        database_.setParamsText("SERVER NAME=" + path_ + "\nSERVER LIBRARY=none");
        createFile();
    }
    void TearDown() override {
        database_.close();
        std::filesystem::remove_all(dir_);
    }
    // Connection string of the same file for dba_open.
    std::string connectionString() const { return "sqlite:" + path_ + ";server_library=none"; }

    void createFile();

    std::filesystem::path dir_;
    std::string path_;
    db::Database database_{"Data_Base", "SQLITE"};
};

// erpdb: creates, seeds and queries the embedded ERP database.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "command_line.h"
#include "erpdb/database_file.h"
#include "erpdb/script.h"
#include "erpdb/tsv_output.h"
#include "rtl/exceptions.h"

namespace {

using namespace erpdb;

int create(const tool::Arguments& a) {
    if (std::filesystem::exists(a.db)) throw rtl::Exception(a.db + " already exists");
    auto connection = openDatabase(a.db, true);
    createSchema(*connection);
    return 0;
}

int seedCommand(const tool::Arguments& a) {
    auto connection = openDatabase(a.db);
    for (const auto& [table, rows] : seed(*connection, a.seed)) std::cout << table << '\t' << rows << '\n';
    return 0;
}

int exec(const tool::Arguments& a) {
    std::ifstream in(a.script, std::ios::binary);
    if (!in) throw rtl::Exception("cannot read " + a.script);
    std::stringstream text;
    text << in.rdbuf();
    auto connection = openDatabase(a.db);
    for (const auto& statement : splitScript(text.str())) {
        try {
            auto cursor = connection->execute(statement.text, {});
            if (cursor->columnCount() > 0) printRows(*cursor, std::cout);
        } catch (const rtl::Exception& e) {
            std::cout.flush();
            std::cerr << a.script << ":" << statement.line << ": " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}

int query(const tool::Arguments& a) {
    auto connection = openDatabase(a.db);
    auto cursor = connection->execute(a.statement, a.params);
    printRows(*cursor, std::cout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    tool::Arguments args;
    try {
        args = tool::parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "erpdb: " << e.what() << '\n' << tool::kUsage;
        return 2;
    }
    try {
        switch (args.command) {
            case tool::Command::Create: return create(args);
            case tool::Command::Seed: return seedCommand(args);
            case tool::Command::Exec: return exec(args);
            case tool::Command::Query: return query(args);
        }
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "erpdb: " << e.what() << '\n';
        return 1;
    }
    return 1;
}

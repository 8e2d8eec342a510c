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
#include "rtl/file_replacement.h"

namespace {

using namespace erpdb;

// The database is built in a temporary file and appears under its name only
// complete; a name already taken is never touched.
int create(const tool::Arguments& a) {
    rtl::FileReplacement replacement(a.db, rtl::FileReplacement::Existing::Keep);
    {
        auto connection = openDatabase(replacement.temporaryPath(), true);
        createSchema(*connection);
    }
    replacement.commit();
    return 0;
}

int seedCommand(const tool::Arguments& a) {
    auto connection = openDatabase(a.db);
    for (const auto& [table, rows] : seed(*connection, a.seed)) std::cout << table << '\t' << rows << '\n';
    return 0;
}

// The rows of a statement reach the output only once all were read: an
// error half-way leaves no half-printed table.
void runAndPrint(db::Connection& connection, const std::string& statement, const tool::Arguments& a,
                 bool printEmpty) {
    auto cursor = connection.execute(statement, a.params);
    if (cursor->columnCount() == 0 && !printEmpty) return;
    std::ostringstream rows;  // locale-safe: printRows writes texts only, numbers come from tsvValue
    printRows(*cursor, rows);
    std::cout << rows.str();
}

// The whole script. A folder, or a file that fails half-way, is an error, not
// an empty script.
std::string readScript(const std::string& path) {
    if (std::filesystem::is_directory(path)) throw rtl::Exception("cannot read " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw rtl::Exception("cannot read " + path);
    std::ostringstream text;  // locale-safe: the script's text, no numbers read or written
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) text.write(buffer, in.gcount());
    if (in.bad()) throw rtl::Exception("cannot read " + path);
    return text.str();
}

int exec(const tool::Arguments& a) {
    const std::string script = readScript(a.script);
    auto connection = openDatabase(a.db, false, a.user);
    for (const auto& statement : splitScript(script)) {
        try {
            runAndPrint(*connection, statement.text, a, false);
        } catch (const rtl::Exception& e) {
            std::cout.flush();
            std::cerr << a.script << ":" << statement.line << ": " << e.what() << '\n';
            return 1;
        }
    }
    return 0;
}

int query(const tool::Arguments& a) {
    auto connection = openDatabase(a.db, false, a.user);
    runAndPrint(*connection, a.statement, a, true);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (tool::asksForHelp(words)) {
        std::cout << tool::kUsage;
        return 0;
    }
    tool::Arguments args;
    try {
        args = tool::parseArguments(words);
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

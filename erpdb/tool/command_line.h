#pragma once
// The erpdb tool's command line.
#include <optional>
#include <string>
#include <vector>

#include "db/bind_value.h"
#include "erpdb/generator.h"

namespace erpdb::tool {

enum class Command { Create, Seed, Exec, Query };

struct Arguments {
    Command command = Command::Create;
    std::string db;
    SeedOptions seed;
    std::string script;     // exec
    std::string statement;  // query
    std::vector<db::BindValue> params;  // exec, query
    std::string user;                   // exec, query: the session's USER; empty for the default
};

// "--help" or "-h" anywhere.
bool asksForHelp(const std::vector<std::string>& args);
// Throws std::invalid_argument with a message for the user.
Arguments parseArguments(const std::vector<std::string>& args);
// "-p NAME=float:V | int:V | text:V | date:YYYY-MM-DD[ HH:MM:SS]"
db::BindValue parseParam(const std::string& spec);

extern const char* const kUsage;

}  // namespace erpdb::tool

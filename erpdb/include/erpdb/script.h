#pragma once
// Oracle-dialect scripts as the ERP's tools run them: a ";" at the end of a
// line ends a statement (and is not sent), a line holding only "/" ends a
// PL/SQL block (BEGIN or DECLARE ... END;), which keeps its own ";".
#include <string>
#include <string_view>
#include <vector>

namespace erpdb {

struct ScriptStatement {
    std::string text;
    int line = 1;  // where the statement starts, for messages
};

std::vector<ScriptStatement> splitScript(std::string_view script);

// The schema scripts kept with the sources (erpdb/schema/*.sql), in order.
struct SchemaScript {
    const char* name;
    const char* text;
};
const std::vector<SchemaScript>& schemaScripts();

}  // namespace erpdb

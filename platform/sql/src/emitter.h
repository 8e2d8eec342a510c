#pragma once
// Turns parsed Oracle statements into SQLite statements.
#include <functional>
#include <vector>

#include "ast.h"
#include "sql/catalog.h"
#include "sql/translator.h"

namespace sql::detail {

// Emits one or more SQLite statements for a parsed statement. What DDL
// changes in the catalog is added to changes, for the caller to apply once
// the whole text has translated. Throws TranslationError.
std::vector<Statement> emitStatement(const Stmt& stmt, const std::string& source, const Catalog& catalog,
                                     const BindTypes& binds, std::vector<std::function<void(Catalog&)>>& changes);

}  // namespace sql::detail

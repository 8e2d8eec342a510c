#pragma once
// Turns parsed Oracle statements into SQLite statements.
#include <vector>

#include "ast.h"
#include "sql/catalog.h"
#include "sql/translator.h"

namespace sql::detail {

// Emits one or more SQLite statements for a parsed statement. DDL updates the
// catalog. Throws TranslationError.
std::vector<Statement> emitStatement(const Stmt& stmt, const std::string& source, Catalog& catalog,
                                     const BindTypes& binds);

}  // namespace sql::detail

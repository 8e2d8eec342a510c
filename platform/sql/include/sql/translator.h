#pragma once
// Translation of Oracle SQL texts, as the module sends them, into SQLite
// statements that run on a connection prepared by installOracleRuntime().
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <mutex>
#include <vector>

#include "sql/catalog.h"
#include "sql/translation_error.h"

namespace sql {

struct ResultColumn {
    std::string name;  // as Oracle reports it
    ColumnType type = ColumnType::Unknown;
    // Set when the column is a bare bind variable (":data p_data"): its type
    // is that of the value bound.
    std::string bindName;
};

struct Statement {
    std::string sql;
    // Name (upper-cased) of placeholder ?1, ?2, ... Each name occurs once;
    // every occurrence of the name in the Oracle text uses its one placeholder.
    std::vector<std::string> paramNames;
    bool returnsRows = false;
    // Result columns; when columnsKnown is false ("*" over an object the
    // catalog does not know) take the names from the engine.
    std::vector<ResultColumn> columns;
    bool columnsKnown = true;
};

struct Translation {
    std::vector<Statement> statements;
};

class Translator {
public:
    explicit Translator(std::shared_ptr<Catalog> catalog = std::make_shared<Catalog>());

    // Translates and caches by text. DDL updates the catalog when translated
    // and empties the cache. Throws TranslationError.
    std::shared_ptr<const Translation> translate(std::string_view oracleText);

    Catalog& catalog() { return *catalog_; }
    const std::shared_ptr<Catalog>& sharedCatalog() const { return catalog_; }

private:
    std::shared_ptr<Catalog> catalog_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Translation>> cache_;
    unsigned long cacheVersion_ = 0;
};

// Uncached translation, for tools and tests.
Translation translateOracle(std::string_view oracleText, Catalog& catalog);

}  // namespace sql

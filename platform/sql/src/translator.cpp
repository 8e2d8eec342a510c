#include "sql/translator.h"

#include "binder.h"
#include "constant_choices.h"
#include "determined_group_keys.h"
#include "distinct_key_counts.h"
#include "eager_aggregation.h"
#include "lexer.h"
#include "parser.h"
#include "prefilter_lookups.h"
#include "printer.h"
#include "runtime_functions.h"
#include "union_aggregation.h"
#include "rtl/text.h"

namespace sql {
namespace {

// The engine's own objects (SQLite's schema tables, the registry of global
// temporary tables) are no part of the database the texts see: a text that
// names one could rewrite what every later connection runs. Nor are its
// table-valued functions (pragma_database_list, pragma_table_info, dbstat,
// json_each...): they would show the file's path, its layout and the
// engine's build to any text, where Oracle knows no such table.
bool isInternalName(const std::string& name) {
    const std::string upper = rtl::upperCase(name);
    return upper == "ORACLE_TEMPORARY_TABLES" || upper.rfind("SQLITE_", 0) == 0 || upper.rfind("PRAGMA_", 0) == 0 ||
           upper == "DBSTAT" || upper == "JSON_EACH" || upper == "JSON_TREE";
}

void refuseInternalNames(const std::vector<detail::Token>& tokens) {
    for (const detail::Token& t : tokens)
        if ((t.kind == detail::Tok::Ident || t.kind == detail::Tok::QuotedIdent) && isInternalName(t.text))
            throw TranslationError("ORA-00942: table or view does not exist (" + t.text + ")", t.pos);
}

}  // namespace

Translation translateOracle(std::string_view oracleText, Catalog& catalog, const BindTypes& binds,
                            bool planRewrites) {
    std::string text(oracleText);
    std::vector<detail::Token> tokens = detail::tokenize(text);
    refuseInternalNames(tokens);
    Translation t;
    std::vector<detail::CatalogChange> changes;
    for (detail::Stmt& s : detail::parseOracle(std::move(tokens))) {
        if (planRewrites) {
            // Branches grouped first become blocks that can group before their joins.
            detail::aggregateInsideUnions(s, catalog);
            detail::aggregateBeforeJoins(s, catalog, binds);
            // Their partial blocks join the counted rows to single rows.
            detail::countDistinctKeysPlainly(s, catalog);
            detail::dropDeterminedGroupKeys(s, catalog);
            detail::prefilterLookups(s, catalog, binds);
        }
        // The binder works out what the statement means, the printer spells it.
        detail::Bindings bindings;
        detail::Binder(text, catalog, binds, bindings).statement(s);
        if (planRewrites) detail::chooseConstantBranches(s, bindings);
        for (Statement& st : detail::Printer(bindings).statement(s)) t.statements.push_back(std::move(st));
        for (auto& change : bindings.statement.catalogChanges) changes.push_back(std::move(change));
    }
    // Only a text translated whole changes the catalog.
    for (const auto& change : changes) change(catalog);
    return t;
}

namespace {

// The cache key: the text, then the names and types of the typed binds.
std::string cacheKey(std::string_view text, const BindTypes& binds) {
    std::string key(text);
    for (const auto& [name, type] : binds)
        if (type != ColumnType::Unknown) key += '\0' + name + '=' + std::to_string(static_cast<int>(type));
    return key;
}

}  // namespace

Translator::Translator(std::shared_ptr<Catalog> catalog) : catalog_(std::move(catalog)) {}

std::shared_ptr<const Translation> Translator::translate(std::string_view oracleText, const BindTypes& binds) {
    std::string key = cacheKey(oracleText, binds);
    {
        std::lock_guard lock(mutex_);
        if (cacheVersion_ != catalog_->version()) {
            cache_.clear();
            cacheVersion_ = catalog_->version();
        }
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
    }
    auto result =
        std::make_shared<const Translation>(translateOracle(oracleText, *catalog_, binds, planRewrites_));
    // A role password never stays in memory longer than the call.
    static const std::string setRole = "SELECT " + std::string(detail::runtime::kSetRole) + "(";
    bool secret = false;
    for (const auto& st : result->statements) secret = secret || st.sql.rfind(setRole, 0) == 0;
    if (!secret) {
        std::lock_guard lock(mutex_);
        if (cacheVersion_ == catalog_->version()) {
            // Lookup searches make new texts all the time: keep the cache bounded.
            if (cache_.size() >= kCacheLimit) cache_.clear();
            cache_.emplace(std::move(key), result);
        }
    }
    return result;
}

void Translator::setPlanRewrites(bool on) {
    std::lock_guard lock(mutex_);
    planRewrites_ = on;
    cache_.clear();
}

}  // namespace sql

#pragma once
// Translation of Oracle SQL texts, as the module sends them, into SQLite
// statements that run on a connection prepared by installOracleRuntime().
//
// Supported: SELECT (comma joins with "(+)" outer joins, inline views, scalar,
// IN and EXISTS subqueries, UNION [ALL], INTERSECT, MINUS, GROUP BY, HAVING,
// ORDER BY with NULLS FIRST/LAST, analytic functions with PARTITION BY and
// ORDER BY, CASE, DECODE, DATE '...' literals, the built-ins listed in
// oracle_runtime.h with CONCAT, LNNVL and BITAND), INSERT
// (VALUES or SELECT), UPDATE, DELETE (FROM optional), CREATE [GLOBAL
// TEMPORARY] TABLE, CREATE [UNIQUE] INDEX, CREATE [OR REPLACE] VIEW, DROP,
// anonymous blocks "BEGIN stmt; ... END;" of procedure calls, DML and NULL,
// and SET ROLE. Anything else (ROWNUM, CONNECT BY, ANSI joins, window frames,
// PL/SQL variables...) raises TranslationError with its line:column.
//
// Nesting is bounded: parentheses, subqueries, NOT, unary signs and chains
// of one operator ("1+1+...", "x*y*...", "a=b=...") count as levels, and a
// text deeper than kMaxNestingDepth levels is refused with an error. Chains
// of AND, OR and "||" are lists, not levels: thousands of terms translate.
// SQLite's own parser refuses calls nested deeper than about 20 ("parser
// stack overflow"), an error the engine gives when the statement is prepared
// (the embedded driver reports it as a statement too complex);
// a chain of one operator nests as deep as the logarithm of its length (two
// levels for 10,000 terms).
//
// The emitted SQLite keeps Oracle's meaning: identifiers are quoted and every
// select item has an explicit alias; '' is NULL; a bind ":name" is
// NULLIF(?n,''); "||", "/" and the conversions call runtime functions;
// DECODE is CASE with IS; comparisons convert text to the number or date on
// the other side under the session's NLS settings; ORDER BY spells out
// Oracle's NULL placement; "(+)" becomes LEFT JOIN in dependency order; a
// scalar subquery with a second row fails with ORA-01427.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <mutex>
#include <optional>
#include <vector>

#include "sql/catalog.h"
#include "sql/translation_error.h"

namespace sql {

// Deepest nesting of a text, counted as above. Every recursion of the
// translator over a text stays within it.
inline constexpr int kMaxNestingDepth = 200;

// Most queries in one compound query whose set operators differ (or are
// MINUS): it is spelled left to right, an inline view for every 499 queries
// past the first 500, and the engine's parser takes little nesting. One
// operator throughout (UNION ALL, UNION, INTERSECT) has no such bound.
inline constexpr size_t kMaxMixedCompoundTerms = 2000;

struct ResultColumn {
    std::string name;  // as Oracle reports it
    ColumnType type = ColumnType::Unknown;
    // Set when the column is a bare bind variable (":data p_data"): its type
    // is that of the value bound.
    std::string bindName;
    // Inside a statement only: a column of an inline view that may carry a
    // NUMBER in the runtime's exact decimal form. The columns a statement
    // returns never do.
    bool decimal = false;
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

    // Set for a query that reads one inline view and whose outer block
    // alone reads some binds (paramNames past viewParams): those values are
    // not needed until the view's rows are there. viewSql is the view's
    // text, reading binds ?1 to ?viewParams only; outerSql is the statement
    // reading the view's rows from the temporary table kViewRowsTable (with
    // the view's column names, rows in the view's order) instead.
    struct ViewFirst {
        std::string viewSql;
        size_t viewParams = 0;
        std::string outerSql;
    };
    std::optional<ViewFirst> viewFirst;
};

// The table outerSql reads, in the connection's "temp" schema.
inline constexpr const char* kViewRowsTable = "offal$view_rows";

struct Translation {
    std::vector<Statement> statements;
};

// Types of the values bound, by upper-cased name, where the caller knows
// them. A bind named here as a DATE is a date wherever it stands (TRUNC,
// arithmetic, TO_CHAR, comparisons); a bind not named takes the type of
// what it meets, as before. A bind named as a NUMBER is one the caller binds
// as an SQLite number or NULL: it still takes the type of what it meets (so
// it is compared, converted and formatted exactly as an untyped bind, and
// fails where that fails), and only its conversion to a number, which
// changes no number, is left out of the text. The engine then evaluates
// the bind once per statement instead of once per row.
using BindTypes = std::map<std::string, ColumnType>;

class Translator {
public:
    explicit Translator(std::shared_ptr<Catalog> catalog = std::make_shared<Catalog>());

    // Translates and caches by text and bind types. DDL updates the catalog
    // when translated and empties the cache. Throws TranslationError.
    std::shared_ptr<const Translation> translate(std::string_view oracleText, const BindTypes& binds = {});

    Catalog& catalog() { return *catalog_; }
    const std::shared_ptr<Catalog>& sharedCatalog() const { return catalog_; }

    // With rewrites off the texts translate plainly, clause for clause: for
    // comparing the engine's plans and results (see eager_aggregation.h).
    void setPlanRewrites(bool on);

    // Texts kept; the cache starts over when it is full.
    static constexpr size_t kCacheLimit = 1000;

private:
    std::shared_ptr<Catalog> catalog_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Translation>> cache_;
    unsigned long cacheVersion_ = 0;
    bool planRewrites_ = true;
};

// Uncached translation, for tools and tests. planRewrites: SQLite text with
// the same meaning that the engine runs faster (on by default).
Translation translateOracle(std::string_view oracleText, Catalog& catalog, const BindTypes& binds = {},
                            bool planRewrites = true);

}  // namespace sql

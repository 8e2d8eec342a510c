// SQLite text for the parsed Oracle statements.
//
// Every identifier is emitted quoted and every select item gets an explicit
// alias, so the engine reports Oracle's column names. Oracle meaning that
// SQLite lacks is spelled out: '' is NULL, binds are NULLIF(?n,''), "||" and
// "/" call runtime functions, DECODE becomes CASE with IS, ORDER BY carries
// Oracle's NULLS placement, "(+)" becomes LEFT JOIN.
#include "emitter.h"

#include <map>
#include <set>

#include "builtin_functions.h"
#include "emitted.h"
#include "outer_join.h"

namespace sql::detail {
namespace {

// Names are looked up often among many: reject on length and first letter first.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

struct Source {
    std::string alias;
    std::vector<ResultColumn> columns;
    bool known = false;
};

struct Scope {
    std::vector<Source> sources;
    const Scope* parent = nullptr;
};

struct QueryOut {
    std::string sql;
    std::vector<ResultColumn> columns;
    bool known = true;
};

// Oracle's heading for an unaliased expression: its text without blanks
// outside quotes, upper-cased.
std::string expressionHeading(const std::string& source, size_t begin, size_t end) {
    std::string out;
    char quote = 0;
    for (size_t i = begin; i < end && i < source.size(); ++i) {
        char c = source[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            continue;
        }
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return out;
}

// The aggregate functions, with or without OVER.
bool isAggregate(const std::string& name) {
    static const std::set<std::string> aggregates = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
    return aggregates.count(name) > 0;
}

// "SCHEMA.PACKAGE.ROUTINE" from the parts of a name.
std::string dottedName(const std::vector<std::string>& names) {
    std::string dotted;
    for (const auto& n : names) dotted += (dotted.empty() ? "" : ".") + n;
    return dotted;
}

// Where the definitions of global temporary tables and their indexes live.
const char* const kTemporaryRegistry =
    "CREATE TABLE IF NOT EXISTS oracle_temporary_tables (name TEXT PRIMARY KEY, ddl TEXT NOT NULL)";

class Emitter {
public:
    Emitter(const std::string& source, Catalog& catalog, const BindTypes& binds)
        : src_(source), catalog_(catalog), bindTypes_(binds) {}

    std::vector<Statement> statement(const Stmt& s) {
        switch (s.kind) {
        case StmtKind::Select: {
            QueryOut q = query(*s.query, nullptr);
            return {finish(q.sql, true, q.columns, q.known)};
        }
        case StmtKind::Insert: return {insert(s)};
        case StmtKind::Update: return {update(s)};
        case StmtKind::Delete: return {remove(s)};
        case StmtKind::CreateTable: return createTable(s);
        case StmtKind::CreateIndex: return createIndex(s);
        case StmtKind::CreateView: return createView(s);
        case StmtKind::Drop: return drop(s);
        case StmtKind::Call: return {call(s)};
        case StmtKind::SetRole:
            return {finish("SELECT oracle_set_role(" + quoteString(s.role) + ", " +
                               quoteString(s.password) + ")",
                           false, {}, true)};
        case StmtKind::Null: return {};
        }
        return {};
    }

private:
    Statement finish(std::string sqlText, bool rows, std::vector<ResultColumn> cols, bool known) {
        Statement st;
        st.sql = std::move(sqlText);
        st.paramNames = params_;
        st.returnsRows = rows;
        st.columns = std::move(cols);
        st.columnsKnown = known;
        params_.clear();
        paramIndex_.clear();
        return st;
    }

    [[noreturn]] void fail(const std::string& what, SourcePos pos) const {
        throw TranslationError(what, pos);
    }

    // ---- names and scopes
    static const ResultColumn* columnOf(const Source& s, const std::string& name) {
        for (const auto& c : s.columns)
            if (sameName(c.name, name)) return &c;
        return nullptr;
    }
    static std::optional<ColumnType> findColumn(const Source& s, const std::string& name) {
        if (const ResultColumn* c = columnOf(s, name)) return c->type;
        return std::nullopt;
    }

    const Source* sourceOf(const Scope& scope, const Expr& col) const {
        for (const Scope* sc = &scope; sc; sc = sc->parent) {
            if (col.names.size() >= 2) {
                const std::string& q = col.names[col.names.size() - 2];
                for (const auto& s : sc->sources)
                    if (sameName(s.alias, q)) return &s;
            } else {
                for (const auto& s : sc->sources)
                    if (findColumn(s, col.names.back())) return &s;
            }
        }
        return nullptr;
    }

    static bool everySourceKnown(const Scope& scope) {
        for (const Scope* sc = &scope; sc; sc = sc->parent)
            for (const auto& s : sc->sources)
                if (!s.known) return false;
        return true;
    }

    std::string bind(const std::string& name) {
        auto it = paramIndex_.find(name);
        size_t index;
        if (it == paramIndex_.end()) {
            params_.push_back(name);
            index = params_.size();
            paramIndex_[name] = index;
        } else {
            index = it->second;
        }
        return "NULLIF(?" + std::to_string(index) + ",'')";
    }


    // ---- expressions
    Emitted expr(const Expr& e, const Scope& scope) {
        switch (e.kind) {
        case ExprKind::Number: return {e.text, ColumnType::Number};
        case ExprKind::String: return {quoteString(e.text), ColumnType::Text};
        case ExprKind::Null: return {"NULL", ColumnType::Unknown};
        case ExprKind::Bind: {
            auto typed = bindTypes_.find(e.text);
            return {bind(e.text), typed == bindTypes_.end() ? ColumnType::Unknown : typed->second};
        }
        case ExprKind::Sysdate: return {"oracle_sysdate()", ColumnType::Date};
        case ExprKind::User: return {"oracle_user()", ColumnType::Text};
        case ExprKind::Column: return column(e, scope);
        case ExprKind::Star: fail("'*' not allowed here", e.pos);
        case ExprKind::Negate: {
            Emitted a = expr(*e.args[0], scope);
            return {"(-" + toType(a, ColumnType::Number).sql + ")", ColumnType::Number};
        }
        case ExprKind::Arith: return arith(e, scope);
        case ExprKind::Concat: {
            std::vector<std::string> pieces;
            for (const auto& a : e.args) pieces.push_back(asText(expr(*a, scope)).sql);
            return {concatCall(pieces, 0, pieces.size()), ColumnType::Text};
        }
        case ExprKind::Compare: {
            Emitted a = expr(*e.args[0], scope), b = expr(*e.args[1], scope);
            coercePair(a, b);
            return {"(" + a.sql + " " + e.text + " " + b.sql + ")", ColumnType::Number};
        }
        case ExprKind::And:
        case ExprKind::Or: {
            std::vector<std::string> conditions;
            for (const auto& a : e.args) conditions.push_back(expr(*a, scope).sql);
            return {balanced(conditions, " " + e.text + " ", 0, conditions.size()), ColumnType::Number};
        }
        case ExprKind::Not: return {"(NOT " + expr(*e.args[0], scope).sql + ")", ColumnType::Number};
        case ExprKind::IsNull:
            return {"(" + expr(*e.args[0], scope).sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"),
                    ColumnType::Number};
        case ExprKind::Like: {
            Emitted a = expr(*e.args[0], scope);
            if (a.type == ColumnType::Number) a.sql = "oracle_concat(" + a.sql + ")";
            a = asText(a);
            std::string out = "(" + a.sql + (e.negated ? " NOT LIKE " : " LIKE ") +
                              asText(expr(*e.args[1], scope)).sql;
            if (e.args.size() > 2) out += " ESCAPE " + expr(*e.args[2], scope).sql;
            return {out + ")", ColumnType::Number};
        }
        case ExprKind::Between: {
            Emitted a = expr(*e.args[0], scope), lo = expr(*e.args[1], scope), hi = expr(*e.args[2], scope);
            coercePair(a, lo);
            coercePair(a, hi);
            return {"(" + a.sql + (e.negated ? " NOT BETWEEN " : " BETWEEN ") + lo.sql + " AND " + hi.sql + ")",
                    ColumnType::Number};
        }
        case ExprKind::InList: {
            Emitted a = expr(*e.args[0], scope);
            std::string items;
            for (size_t i = 1; i < e.args.size(); ++i) {
                Emitted left = a, item = expr(*e.args[i], scope);
                coercePair(left, item);
                if (i > 1) items += ", ";
                items += item.sql;
            }
            return {"(" + a.sql + (e.negated ? " NOT IN (" : " IN (") + items + "))", ColumnType::Number};
        }
        case ExprKind::InQuery: {
            Emitted a = expr(*e.args[0], scope);
            QueryOut q = query(*e.query, &scope);
            return {"(" + a.sql + (e.negated ? " NOT IN (" : " IN (") + q.sql + "))", ColumnType::Number};
        }
        case ExprKind::Exists: {
            QueryOut q = query(*e.query, &scope);
            return {std::string(e.negated ? "(NOT EXISTS (" : "(EXISTS (") + q.sql + "))", ColumnType::Number};
        }
        case ExprKind::Subquery: {
            QueryOut q = query(*e.query, &scope);
            if (q.columns.size() != 1) fail("scalar subquery must return one column", e.pos);
            if (singleRow(*e.query)) return {"(" + q.sql + ")", q.columns[0].type};
            // Oracle refuses a second row where SQLite would take the first.
            return {"(SELECT CASE WHEN count(*) > 1 THEN oracle_raise('ORA-01427: single-row subquery returns "
                    "more than one row') ELSE max(" + quoteIdent(q.columns[0].name) + ") END FROM (" + q.sql +
                        " LIMIT 2))",
                    q.columns[0].type};
        }
        case ExprKind::Case: return caseExpr(e, scope);
        case ExprKind::Func: return function(e, scope);
        }
        fail("unsupported expression", e.pos);
    }

    // A list of conditions joined as a balanced tree, so that the engine's
    // expression depth grows with the logarithm of their number.
    static std::string balanced(const std::vector<std::string>& items, const std::string& op, size_t from,
                                size_t to) {
        if (to - from == 1) return items[from];
        size_t middle = from + (to - from) / 2;
        return "(" + balanced(items, op, from, middle) + op + balanced(items, op, middle, to) + ")";
    }

    // oracle_concat of the pieces, nested in groups within the engine's limit
    // on the arguments of a function; NULL pieces are skipped at every level.
    static std::string concatCall(const std::vector<std::string>& pieces, size_t from, size_t to) {
        constexpr size_t kArguments = 100;
        std::string out = "oracle_concat(";
        if (to - from <= kArguments) {
            for (size_t i = from; i < to; ++i) out += (i > from ? ", " : "") + pieces[i];
            return out + ")";
        }
        size_t group = (to - from + kArguments - 1) / kArguments;
        for (size_t at = from; at < to; at += group)
            out += (at > from ? ", " : "") + concatCall(pieces, at, std::min(to, at + group));
        return out + ")";
    }

    // An aggregate without GROUP BY gives exactly one row.
    static bool singleRow(const Query& q) {
        if (q.isCompound() || !q.groupBy.empty()) return false;
        for (const auto& item : q.items) {
            const Expr& x = *item.expr;
            if (x.kind != ExprKind::Func || x.over || x.names.size() != 1 || !isAggregate(x.names[0]))
                return false;
        }
        return true;
    }

    Emitted column(const Expr& e, const Scope& scope) {
        const Source* s = sourceOf(scope, e);
        if (e.names.size() >= 2 && !s) {  // not a column of a source: maybe a package function
            std::string dotted = dottedName(e.names);
            if (auto kind = catalog_.routine(dotted)) {
                if (*kind == RoutineKind::Procedure) fail("procedure " + dotted + " used as a function", e.pos);
                return {mangledRoutineName(dotted) + "()", ColumnType::Unknown};
            }
        }
        if (e.names.size() > 3) fail("too many name parts", e.pos);
        if (e.outerMark && !marksAllowed_) fail("outer join operator (+) outside the WHERE clause", e.pos);
        ColumnType type = ColumnType::Unknown;
        if (!s && e.names.size() == 1 && everySourceKnown(scope))
            fail("ORA-00904: \"" + e.names.back() + "\": invalid identifier", e.pos);
        if (s) {
            if (auto t = findColumn(*s, e.names.back())) type = *t;
            else if (s->known) fail("ORA-00904: \"" + e.names.back() + "\": invalid identifier", e.pos);
        }
        std::string out;
        if (e.names.size() >= 2) out = quoteIdent(e.names[e.names.size() - 2]) + ".";
        return {out + quoteIdent(e.names.back()), type};
    }

    Emitted arith(const Expr& e, const Scope& scope) {
        Emitted a = expr(*e.args[0], scope), b = expr(*e.args[1], scope);
        if (a.type == ColumnType::Text) a = toType(a, ColumnType::Number);
        if (b.type == ColumnType::Text) b = toType(b, ColumnType::Number);
        ColumnType type = ColumnType::Number;
        if (e.text == "+" && (a.type == ColumnType::Date || b.type == ColumnType::Date)) type = ColumnType::Date;
        if (e.text == "-" && a.type == ColumnType::Date && b.type != ColumnType::Date) type = ColumnType::Date;
        static const std::map<std::string, std::string> functions = {
            {"+", "oracle_add("}, {"-", "oracle_sub("}, {"*", "oracle_mul("}, {"/", "oracle_div("}};
        std::string out = functions.at(e.text) + a.sql + ", " + b.sql + ")";
        // A date moved out of Oracle's years fails as Oracle fails.
        if (type == ColumnType::Date) out = "oracle_checked_date(" + out + ")";
        return {out, type};
    }

    Emitted caseExpr(const Expr& e, const Scope& scope) {
        std::string out = "CASE";
        size_t i = 0;
        Emitted operand;
        if (e.hasOperand) {
            operand = expr(*e.args[0], scope);
            i = 1;
        }
        size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
        ColumnType type = ColumnType::Unknown;
        for (; i < pairsEnd; i += 2) {
            Emitted when = expr(*e.args[i], scope);
            if (e.hasOperand) {
                Emitted left = operand;
                coercePair(left, when);
                out += " WHEN " + left.sql + " = " + when.sql;
            } else {
                out += " WHEN " + when.sql;
            }
            Emitted then = expr(*e.args[i + 1], scope);
            if (type == ColumnType::Unknown) type = then.type;
            out += " THEN " + then.sql;
        }
        if (e.hasElse) {
            Emitted other = expr(*e.args.back(), scope);
            if (type == ColumnType::Unknown) type = other.type;
            out += " ELSE " + other.sql;
        }
        return {out + " END", type};
    }

    std::string window(const Window& w, const Scope& scope) {
        std::string out = " OVER (";
        for (size_t i = 0; i < w.partition.size(); ++i)
            out += (i ? ", " : "PARTITION BY ") + expr(*w.partition[i], scope).sql;
        if (!w.order.empty()) out += (w.partition.empty() ? "" : " ") + orderBy(w.order, scope);
        return out + ")";
    }

    std::string orderBy(const std::vector<OrderItem>& items, const Scope& scope) {
        std::string out = "ORDER BY ";
        for (size_t i = 0; i < items.size(); ++i) {
            const OrderItem& o = items[i];
            if (i) out += ", ";
            out += expr(*o.expr, scope).sql;
            out += o.descending ? " DESC" : " ASC";
            bool nullsFirst = o.nulls == 1 || (o.nulls == 0 && o.descending);
            out += nullsFirst ? " NULLS FIRST" : " NULLS LAST";
        }
        return out;
    }

    std::vector<Emitted> args(const Expr& e, const Scope& scope) {
        std::vector<Emitted> out;
        for (const auto& a : e.args) out.push_back(expr(*a, scope));
        return out;
    }
    void arity(const Expr& e, size_t lo, size_t hi) const {
        if (e.args.size() < lo || e.args.size() > hi || e.starArg)
            fail("ORA-00909: invalid number of arguments for " + e.names.back(), e.pos);
    }

    Emitted function(const Expr& e, const Scope& scope) {
        if (e.names.size() > 1) {
            std::string dotted = dottedName(e.names);
            auto kind = catalog_.routine(dotted);
            if (!kind) fail("unknown function " + dotted, e.pos);
            if (*kind == RoutineKind::Procedure) fail("procedure " + dotted + " used as a function", e.pos);
            if (e.over || e.distinct || e.starArg) fail("unsupported call of " + dotted, e.pos);
            return {mangledRoutineName(dotted) + "(" + joinArgs(args(e, scope)) + ")", ColumnType::Unknown};
        }
        const std::string& name = e.names[0];
        static const std::set<std::string> ranking = {"ROW_NUMBER", "RANK", "DENSE_RANK"};
        if (isAggregate(name)) return aggregate(e, scope);
        if (ranking.count(name)) {
            if (!e.over) fail(name + " needs an OVER clause", e.pos);
            arity(e, 0, 0);
            return {name + "()" + window(*e.over, scope), ColumnType::Number};
        }
        if (e.over) fail("OVER not allowed with " + name, e.pos);
        if (e.distinct) fail("DISTINCT not allowed with " + name, e.pos);
        if (e.starArg) fail("'*' only in COUNT(*)", e.pos);
        return emitBuiltin(name, args(e, scope), e.pos);
    }

    Emitted aggregate(const Expr& e, const Scope& scope) {
        const std::string& name = e.names[0];
        if (e.starArg) {
            if (name != "COUNT" || e.distinct) fail("'*' only in COUNT(*)", e.pos);
            return {"count(*)" + (e.over ? window(*e.over, scope) : std::string()), ColumnType::Number};
        }
        arity(e, 1, 1);
        Emitted a = expr(*e.args[0], scope);
        ColumnType type = (name == "MIN" || name == "MAX") ? a.type : ColumnType::Number;
        if (e.distinct && e.over) {
            if (name != "COUNT") fail(name + "(DISTINCT ...) OVER is not supported", e.pos);
            return {"oracle_count_distinct(" + a.sql + ")" + window(*e.over, scope), type};
        }
        // SUM adds as Oracle's decimal NUMBER does (see oracle_sum).
        std::string function = name == "SUM" ? "oracle_sum" : rtl::lowerCase(name);
        std::string out = function + "(" + (e.distinct ? "DISTINCT " : "") + a.sql + ")";
        if (e.over) out += window(*e.over, scope);
        return {out, type};
    }

    // ---- queries
    Source tableSource(const FromItem& f) {
        Source s;
        s.alias = f.alias;
        if (f.table == "DUAL") {
            s.columns = {{"DUMMY", ColumnType::Text, {}}};
            s.known = true;
        } else if (auto cols = catalog_.table(f.table)) {
            for (const auto& c : *cols) s.columns.push_back({c.name, c.type, {}});
            s.known = true;
        }
        return s;
    }

    std::string fromItemSql(const FromItem& f, const QueryOut* sub) const {
        if (sub) return "(" + sub->sql + ")" + (f.alias.empty() ? "" : " AS " + quoteIdent(f.alias));
        if (f.table == "DUAL") return "(SELECT 'X' AS \"DUMMY\") AS " + quoteIdent(f.alias);
        return quoteIdent(sqliteObjectName(f.table)) + " AS " + quoteIdent(f.alias);
    }

    QueryOut query(const Query& q, const Scope* parent) {
        bool outerMarks = marksAllowed_;
        marksAllowed_ = false;
        QueryOut out = compoundOrCore(q, parent);
        marksAllowed_ = outerMarks;
        return out;
    }

    QueryOut compoundOrCore(const Query& q, const Scope* parent) {
        if (!q.isCompound()) return selectCore(q, parent);
        QueryOut out;
        for (size_t i = 0; i < q.parts.size(); ++i) {
            QueryOut part = query(*q.parts[i], parent);
            if (i == 0) {
                out.columns = part.columns;
                out.known = part.known;
            } else {
                out.sql += " " + (q.ops[i - 1] == "MINUS" ? std::string("EXCEPT") : q.ops[i - 1]) + " ";
                if (part.known && out.known && part.columns.size() != out.columns.size())
                    fail("query blocks have different numbers of columns", q.parts[i]->pos);
                for (size_t c = 0; c < out.columns.size() && c < part.columns.size(); ++c)
                    if (out.columns[c].type == ColumnType::Unknown) out.columns[c].type = part.columns[c].type;
            }
            bool wrap = q.parts[i]->isCompound() || !q.parts[i]->orderBy.empty();
            out.sql += wrap ? "SELECT * FROM (" + part.sql + ")" : part.sql;
        }
        if (!q.orderBy.empty()) {
            Scope names;
            names.parent = parent;
            names.sources.push_back({"", out.columns, false});
            out.sql += " " + orderBy(q.orderBy, names);
        }
        return out;
    }

    QueryOut selectCore(const Query& q, const Scope* parent) {
        Scope scope;
        scope.parent = parent;
        std::vector<QueryOut> subs(q.from.size());
        for (size_t i = 0; i < q.from.size(); ++i) {
            const FromItem& f = q.from[i];
            if (f.sub) {
                subs[i] = query(*f.sub, parent);
                scope.sources.push_back({f.alias, subs[i].columns, subs[i].known});
            } else {
                scope.sources.push_back(tableSource(f));
            }
        }
        auto resolve = [&scope](const std::string& column) -> std::string {
            for (const auto& s : scope.sources)
                if (findColumn(s, column)) return s.alias;
            return std::string();
        };
        JoinPlan plan = planOuterJoins(q, resolve);

        QueryOut out;
        std::string items;
        for (const auto& item : q.items) {
            if (!items.empty()) items += ", ";
            if (item.expr->kind == ExprKind::Star) {
                items += starItem(*item.expr, scope, out);
                continue;
            }
            Emitted v = expr(*item.expr, scope);
            ResultColumn col;
            if (item.aliasGiven) col.name = item.alias;
            else if (item.expr->kind == ExprKind::Column) col.name = item.expr->names.back();
            else col.name = expressionHeading(src_, item.expr->begin, item.expr->end);
            col.type = v.type;
            if (item.expr->kind == ExprKind::Bind) col.bindName = item.expr->text;
            if (item.expr->kind == ExprKind::Column) {
                // A column of an inline view that passes a bind on keeps its name.
                if (const Source* src = sourceOf(scope, *item.expr))
                    if (const ResultColumn* rc = columnOf(*src, item.expr->names.back())) col.bindName = rc->bindName;
            }
            items += v.sql + " AS " + quoteIdent(col.name);
            out.columns.push_back(std::move(col));
        }
        out.sql = std::string("SELECT ") + (q.distinct ? "DISTINCT " : "") + items;
        std::string from;
        for (const JoinStep& step : plan.steps) {
            const FromItem& f = q.from[step.fromIndex];
            const QueryOut* sub = f.sub ? &subs[step.fromIndex] : nullptr;
            if (!step.optional) {
                from += (from.empty() ? "" : ", ") + fromItemSql(f, sub);
                continue;
            }
            from += " LEFT JOIN " + fromItemSql(f, sub) + " ON ";
            marksAllowed_ = true;
            std::vector<std::string> conditions;
            for (const Expr* c : step.onConditions) conditions.push_back(expr(*c, scope).sql);
            from += balanced(conditions, " AND ", 0, conditions.size());
            marksAllowed_ = false;
        }
        out.sql += " FROM " + from;
        if (!plan.whereConditions.empty()) {
            // Marks left here are correlations to an outer query: plain predicates.
            marksAllowed_ = true;
            std::vector<std::string> conditions;
            for (const Expr* c : plan.whereConditions) conditions.push_back(expr(*c, scope).sql);
            out.sql += " WHERE " + balanced(conditions, " AND ", 0, conditions.size());
            marksAllowed_ = false;
        }
        if (!q.groupBy.empty()) {
            out.sql += " GROUP BY ";
            for (size_t i = 0; i < q.groupBy.size(); ++i)
                out.sql += (i ? ", " : "") + expr(*q.groupBy[i], scope).sql;
        }
        if (q.having) out.sql += " HAVING " + expr(*q.having, scope).sql;
        if (!q.orderBy.empty()) {
            // ORDER BY may name the select list's aliases as well as the sources.
            Scope withAliases = scope;
            withAliases.sources.insert(withAliases.sources.begin(), Source{"", out.columns, false});
            out.sql += " " + orderBy(q.orderBy, withAliases);
        }
        return out;
    }

    std::string starItem(const Expr& star, const Scope& scope, QueryOut& out) {
        auto addColumns = [&out](const Source& s) {
            if (!s.known) out.known = false;
            out.columns.insert(out.columns.end(), s.columns.begin(), s.columns.end());
        };
        if (star.names.empty()) {
            for (const auto& s : scope.sources) addColumns(s);
            return "*";
        }
        const std::string& alias = star.names.back();
        for (const auto& s : scope.sources) {
            if (s.alias == alias) {
                addColumns(s);
                return quoteIdent(alias) + ".*";
            }
        }
        fail("unknown table alias " + alias, star.pos);
    }

    // ---- DML
    Scope tableScope(const std::string& table, const std::string& alias, SourcePos pos) {
        FromItem f;
        f.table = table;
        size_t dot = table.rfind('.');
        f.alias = alias.empty() ? (dot == std::string::npos ? table : table.substr(dot + 1)) : alias;
        f.pos = pos;
        Scope scope;
        scope.sources.push_back(tableSource(f));
        if (!alias.empty()) {
            // Unqualified and table-qualified names both reach the table.
            Source byName = scope.sources[0];
            byName.alias = dot == std::string::npos ? table : table.substr(dot + 1);
            scope.sources.push_back(byName);
        }
        return scope;
    }

    // The column a value is written to; null when the table is not known.
    std::optional<CatalogColumn> targetColumn(const std::string& table, const std::string& column, SourcePos pos) {
        auto cols = catalog_.table(table);
        if (!cols) return std::nullopt;
        for (const auto& c : *cols)
            if (c.name == column) return c;
        fail("ORA-00904: \"" + column + "\": invalid identifier", pos);
    }

    // A value as the column stores it: converted to its type, rounded to its
    // scale and checked against its size, as Oracle writes it.
    static Emitted toColumn(Emitted v, const std::optional<CatalogColumn>& column) {
        if (!column) return v;
        v = toTarget(v, column->type);
        if (isNullLiteral(v)) return v;
        // Declared as NAME, NAME(n) or NAME(p,s), whatever the blanks and a
        // trailing BYTE or CHAR.
        std::string declared;
        for (char c : column->declared)
            if (c != ' ') declared += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        size_t open = declared.find('(');
        std::string base = declared.substr(0, open);
        if (base == "INTEGER") return {"oracle_fit_number(" + v.sql + ", 38, 0)", v.type};
        if (open == std::string::npos) return v;
        auto number = [&declared](size_t& at) {
            std::string digits;
            if (at < declared.size() && (declared[at] == '-' || declared[at] == '*')) digits += declared[at++];
            while (at < declared.size() && declared[at] >= '0' && declared[at] <= '9') digits += declared[at++];
            return digits == "*" ? std::string("38") : digits;
        };
        size_t at = open + 1;
        std::string size = number(at);
        std::string scale = "0";
        if (at < declared.size() && declared[at] == ',') scale = number(++at);
        if (size.empty() || scale.empty() || scale == "-") return v;
        if (base == "NUMBER") return {"oracle_fit_number(" + v.sql + ", " + size + ", " + scale + ")", v.type};
        if (base == "VARCHAR2" || base == "VARCHAR" || base == "CHAR")
            return {"oracle_fit_text(" + v.sql + ", " + size + ")", v.type};
        return v;
    }

    static Emitted toTarget(Emitted v, ColumnType target) {
        if (isNullLiteral(v)) return v;
        if (target == ColumnType::Number || target == ColumnType::Date) {
            if (v.type != target && !(target == ColumnType::Date && v.type == ColumnType::Number))
                return toType(v, target);
            return v;
        }
        if (target == ColumnType::Text && v.type == ColumnType::Number)
            return {"oracle_concat(" + v.sql + ")", ColumnType::Text};
        if (target == ColumnType::Text) return asText(v);
        return v;
    }

    std::string tableTarget(const Stmt& s) const {
        std::string out = quoteIdent(sqliteObjectName(s.object));
        if (!s.alias.empty()) out += " AS " + quoteIdent(s.alias);
        return out;
    }

    Statement insert(const Stmt& s) {
        Scope scope = tableScope(s.object, "", s.pos);
        std::vector<std::string> cols = s.columns;
        if (cols.empty()) {
            if (!scope.sources[0].known) fail("INSERT without a column list into an unknown table", s.pos);
            for (const auto& c : scope.sources[0].columns) cols.push_back(c.name);
        }
        std::string out = "INSERT INTO " + quoteIdent(sqliteObjectName(s.object)) + " (";
        for (size_t i = 0; i < cols.size(); ++i) out += (i ? ", " : "") + quoteIdent(cols[i]);
        out += ") ";
        if (s.query) {
            QueryOut q = query(*s.query, nullptr);
            if (q.known && q.columns.size() != cols.size()) fail("column count does not match", s.pos);
            out += convertedRows(q, s.object, cols, s.pos);
        } else {
            Scope empty;
            const auto& row = s.rows[0];
            if (row.size() != cols.size()) fail("column count does not match", s.pos);
            out += "VALUES (";
            for (size_t i = 0; i < row.size(); ++i) {
                Emitted v = toColumn(expr(*row[i], empty), targetColumn(s.object, cols[i], s.pos));
                out += (i ? ", " : "") + v.sql;
            }
            out += ")";
        }
        return finish(out, false, {}, true);
    }

    // The rows of INSERT ... SELECT converted to the target columns' types, as
    // Oracle converts them; the query unchanged when nothing needs converting.
    std::string convertedRows(const QueryOut& q, const std::string& table, const std::vector<std::string>& cols,
                              SourcePos pos) {
        if (!q.known) return q.sql;
        std::set<std::string> names;
        std::string select;
        bool converts = false;
        for (size_t i = 0; i < cols.size(); ++i) {
            const ResultColumn& c = q.columns[i];
            if (!names.insert(c.name).second) return q.sql;  // a name can't be told apart
            Emitted v = toColumn({quoteIdent(c.name), c.type}, targetColumn(table, cols[i], pos));
            converts = converts || v.sql != quoteIdent(c.name);
            select += (i ? ", " : "") + v.sql;
        }
        return converts ? "SELECT " + select + " FROM (" + q.sql + ")" : q.sql;
    }

    Statement update(const Stmt& s) {
        Scope scope = tableScope(s.object, s.alias, s.pos);
        std::string out = "UPDATE " + tableTarget(s) + " SET ";
        for (size_t i = 0; i < s.sets.size(); ++i) {
            Emitted v = toColumn(expr(*s.sets[i].second, scope), targetColumn(s.object, s.sets[i].first, s.pos));
            out += (i ? ", " : "") + quoteIdent(s.sets[i].first) + " = " + v.sql;
        }
        if (s.where) out += " WHERE " + expr(*s.where, scope).sql;
        return finish(out, false, {}, true);
    }

    Statement remove(const Stmt& s) {
        Scope scope = tableScope(s.object, s.alias, s.pos);
        std::string out = "DELETE FROM " + tableTarget(s);
        if (s.where) out += " WHERE " + expr(*s.where, scope).sql;
        return finish(out, false, {}, true);
    }

    Statement call(const Stmt& s) {
        auto kind = catalog_.routine(s.object);
        if (!kind) fail("unknown procedure " + s.object, s.pos);
        if (*kind == RoutineKind::Function) fail("function " + s.object + " called as a procedure", s.pos);
        Scope empty;
        std::string out = "SELECT " + mangledRoutineName(s.object) + "(";
        for (size_t i = 0; i < s.callArgs.size(); ++i) out += (i ? ", " : "") + expr(*s.callArgs[i], empty).sql;
        return finish(out + ")", false, {}, true);
    }

    // ---- DDL
    std::vector<Statement> createTable(const Stmt& s) {
        std::string name = sqliteObjectName(s.object);
        std::string body = " (";
        std::vector<CatalogColumn> catalogCols;
        std::set<std::string> seen;
        Scope empty;
        for (size_t i = 0; i < s.columnDefs.size(); ++i) {
            const ColumnDef& c = s.columnDefs[i];
            if (!seen.insert(c.name).second) fail("duplicate column " + c.name, c.pos);
            body += (i ? ", " : "") + quoteIdent(c.name) + " " + c.type;
            if (c.defaultValue) {
                Emitted d = toTarget(expr(*c.defaultValue, empty), columnTypeFromDeclared(c.type));
                if (params_.size()) fail("bind variable in DEFAULT", c.pos);
                body += " DEFAULT (" + d.sql + ")";
            }
            if (c.notNull) body += " NOT NULL";
            if (c.primaryKey) body += " PRIMARY KEY";
            catalogCols.push_back({c.name, columnTypeFromDeclared(c.type), c.type});
        }
        if (!s.primaryKey.empty()) {
            body += ", PRIMARY KEY (";
            for (size_t i = 0; i < s.primaryKey.size(); ++i) {
                if (!seen.count(s.primaryKey[i])) fail("unknown key column " + s.primaryKey[i], s.pos);
                body += (i ? ", " : "") + quoteIdent(s.primaryKey[i]);
            }
            body += ")";
        }
        body += ")";
        catalog_.addTable(s.object, catalogCols, s.temporary);
        if (!s.temporary) return {finish("CREATE TABLE " + quoteIdent(name) + body, false, {}, true)};
        return temporaryObject(name, "CREATE TEMP TABLE IF NOT EXISTS " + quoteIdent(name) + body);
    }

    // Global temporary tables and their indexes: the definition is recorded
    // in the file and every connection creates its private copy
    // (prepareConnection); this connection gets it at once.
    std::vector<Statement> temporaryObject(const std::string& name, const std::string& ddl) {
        return {
            finish(kTemporaryRegistry, false, {}, true),
            finish("INSERT OR REPLACE INTO oracle_temporary_tables (name, ddl) VALUES (" + quoteString(name) +
                       ", " + quoteString(ddl) + ")",
                   false, {}, true),
            finish(ddl, false, {}, true)};
    }

    std::vector<Statement> createIndex(const Stmt& s) {
        auto cols = catalog_.table(s.indexTable);
        bool temporary = catalog_.isTemporary(s.indexTable);
        std::string out = std::string("CREATE ") + (s.unique ? "UNIQUE " : "") + "INDEX " +
                          (temporary ? "IF NOT EXISTS temp." : "") + quoteIdent(sqliteObjectName(s.object)) +
                          " ON " + quoteIdent(sqliteObjectName(s.indexTable)) + " (";
        for (size_t i = 0; i < s.columns.size(); ++i) {
            if (cols) {
                bool found = false;
                for (const auto& c : *cols) found = found || c.name == s.columns[i];
                if (!found) fail("ORA-00904: \"" + s.columns[i] + "\": invalid identifier", s.pos);
            }
            out += (i ? ", " : "") + quoteIdent(s.columns[i]);
        }
        out += ")";
        if (temporary) return temporaryObject(sqliteObjectName(s.object), out);
        return {finish(out, false, {}, true)};
    }

    std::vector<Statement> createView(const Stmt& s) {
        QueryOut q = query(*s.query, nullptr);
        if (!params_.empty()) fail("bind variable in a view", s.pos);
        std::string name = quoteIdent(sqliteObjectName(s.object));
        std::string head = "CREATE VIEW " + name;
        if (!s.columns.empty()) {
            if (q.known && q.columns.size() != s.columns.size()) fail("view column count does not match", s.pos);
            head += " (";
            for (size_t i = 0; i < s.columns.size(); ++i) {
                head += (i ? ", " : "") + quoteIdent(s.columns[i]);
                if (i < q.columns.size()) q.columns[i].name = s.columns[i];
            }
            head += ")";
        }
        std::vector<CatalogColumn> cols;
        for (const auto& c : q.columns) cols.push_back({c.name, c.type, {}});
        if (q.known) catalog_.addTable(s.object, cols);
        std::vector<Statement> out;
        if (s.orReplace) out.push_back(finish("DROP VIEW IF EXISTS " + name, false, {}, true));
        out.push_back(finish(head + " AS " + q.sql, false, {}, true));
        return out;
    }

    std::vector<Statement> drop(const Stmt& s) {
        std::string name = sqliteObjectName(s.object);
        bool temporary = s.dropKind == "TABLE" && catalog_.isTemporary(s.object);
        if (s.dropKind != "INDEX") catalog_.removeTable(s.object);
        std::vector<Statement> out{finish("DROP " + s.dropKind + " " + quoteIdent(name), false, {}, true)};
        // New connections must not recreate a dropped temporary table or its indexes.
        if (temporary)
            out.push_back(finish("DELETE FROM oracle_temporary_tables WHERE name = " + quoteString(name) +
                                     " OR instr(ddl, " + quoteString(" ON " + quoteIdent(name) + " (") + ") > 0",
                                 false, {}, true));
        if (s.dropKind == "INDEX") {  // it may be the index of a temporary table
            out.push_back(finish(kTemporaryRegistry, false, {}, true));
            out.push_back(finish("DELETE FROM oracle_temporary_tables WHERE name = " + quoteString(name), false, {},
                                 true));
        }
        return out;
    }

    const std::string& src_;
    Catalog& catalog_;
    const BindTypes& bindTypes_;
    std::vector<std::string> params_;
    std::map<std::string, size_t> paramIndex_;
    bool marksAllowed_ = false;  // emitting the WHERE or ON conditions of a query block
};

}  // namespace

std::vector<Statement> emitStatement(const Stmt& stmt, const std::string& source, Catalog& catalog,
                                     const BindTypes& binds) {
    return Emitter(source, catalog, binds).statement(stmt);
}

}  // namespace sql::detail

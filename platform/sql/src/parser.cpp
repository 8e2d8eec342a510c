// Recursive-descent parser for the supported Oracle subset.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "ast.h"
#include "lexer.h"
#include "sql/translator.h"

namespace sql::detail {
namespace {

Stmt newStmt(StmtKind kind, SourcePos pos) {
    Stmt s;
    s.kind = kind;
    s.pos = pos;
    return s;
}

class Parser {
public:
    explicit Parser(const std::string& text) : toks_(tokenize(text)) {}

    std::vector<Stmt> parseText() {
        std::vector<Stmt> out;
        if (cur().isWord("BEGIN") || cur().isWord("DECLARE")) {
            if (cur().isWord("DECLARE")) unsupported("DECLARE section");
            next();
            while (!cur().isWord("END")) {
                if (cur().kind == Tok::End) fail("END of block expected");
                if (cur().isWord("BEGIN")) unsupported("nested block");
                Stmt s = parseBlockStatement();
                if (s.kind != StmtKind::Null) out.push_back(std::move(s));
                expectOp(";");
            }
            next();
            if (isName(cur())) next();  // END label
            expectOp(";");
        } else {
            out.push_back(parseStatement());
            acceptOp(";");
        }
        if (cur().kind != Tok::End) fail("ORA-00933: SQL command not properly ended at '" + cur().text + "'");
        return out;
    }

private:
    // ---- token helpers
    const Token& cur() const { return toks_[i_]; }
    const Token& ahead(size_t k = 1) const {
        return toks_[std::min(i_ + k, toks_.size() - 1)];
    }
    const Token& next() {
        const Token& t = toks_[i_];
        if (i_ + 1 < toks_.size()) ++i_;
        return t;
    }
    [[noreturn]] void fail(const std::string& what) const { throw TranslationError(what, cur().pos); }
    [[noreturn]] void unsupported(const std::string& what) const {
        throw TranslationError("unsupported construct: " + what, cur().pos);
    }
    bool acceptWord(std::string_view w) {
        if (cur().isWord(w)) { next(); return true; }
        return false;
    }
    bool acceptOp(std::string_view o) {
        if (cur().isOp(o)) { next(); return true; }
        return false;
    }
    void expectWord(std::string_view w) {
        if (!acceptWord(w)) fail(std::string(w) + " expected");
    }
    void expectOp(std::string_view o) {
        if (acceptOp(o)) return;
        if (o == ")") fail("ORA-00907: missing right parenthesis");
        fail("'" + std::string(o) + "' expected");
    }
    bool isName(const Token& t) const {
        return t.kind == Tok::QuotedIdent ||
               (t.kind == Tok::Ident && !t.reserved);
    }
    std::string expectName(const char* what) {
        if (!isName(cur())) fail(std::string(what) + " expected");
        return next().text;
    }
    // schema.object or object
    std::string objectName(const char* what) {
        std::string name = expectName(what);
        while (cur().isOp(".") && isName(ahead())) {
            next();
            name += "." + next().text;
        }
        return name;
    }

    // ---- statements
    Stmt parseBlockStatement() {
        if (cur().isWord("NULL") && ahead().isOp(";")) {
            Stmt s = newStmt(StmtKind::Null, cur().pos);
            next();
            return s;
        }
        if (cur().isWord("SELECT")) unsupported("SELECT inside a block");
        if (cur().isWord("INSERT") || cur().isWord("UPDATE") || cur().isWord("DELETE"))
            return parseStatement();
        if (isName(cur())) {
            Stmt s = newStmt(StmtKind::Call, cur().pos);
            s.object = objectName("procedure name");
            if (acceptOp("(")) {
                if (!cur().isOp(")")) {
                    do s.callArgs.push_back(expr()); while (acceptOp(","));
                }
                expectOp(")");
            }
            if (cur().isOp(":=")) unsupported("assignment");
            return s;
        }
        unsupported("statement '" + cur().text + "' in a block");
    }

    Stmt parseStatement() {
        const Token& t = cur();
        if (t.isWord("SELECT") || t.isOp("(")) {
            Stmt s = newStmt(StmtKind::Select, t.pos);
            s.query = query();
            if (cur().isWord("FOR")) unsupported("FOR UPDATE");
            return s;
        }
        if (t.isWord("WITH")) unsupported("WITH clause");
        if (t.isWord("INSERT")) return insertStmt();
        if (t.isWord("UPDATE")) return updateStmt();
        if (t.isWord("DELETE")) return deleteStmt();
        if (t.isWord("CREATE")) return createStmt();
        if (t.isWord("DROP")) return dropStmt();
        if (t.isWord("SET") && ahead().isWord("ROLE")) return setRole();
        if (t.kind == Tok::End) fail("empty statement");
        unsupported("statement '" + t.text + "'");
    }

    Stmt setRole() {
        Stmt s = newStmt(StmtKind::SetRole, cur().pos);
        next();
        next();
        s.role = expectName("role name");
        expectWord("IDENTIFIED");
        expectWord("BY");
        if (cur().kind != Tok::Ident && cur().kind != Tok::QuotedIdent && cur().kind != Tok::Number)
            fail("role password expected");
        // The token text of an unquoted password is upper-cased, as Oracle does.
        s.password = next().text;
        return s;
    }

    Stmt insertStmt() {
        Stmt s = newStmt(StmtKind::Insert, cur().pos);
        next();
        expectWord("INTO");
        s.object = objectName("table name");
        if (isName(cur()) && !cur().isWord("VALUES") && !cur().isWord("SELECT")) s.alias = next().text;
        if (cur().isOp("(") && !ahead().isWord("SELECT")) {
            next();
            do s.columns.push_back(expectName("column name")); while (acceptOp(","));
            expectOp(")");
        }
        if (acceptWord("VALUES")) {
            expectOp("(");
            std::vector<ExprPtr> row;
            do row.push_back(expr()); while (acceptOp(","));
            expectOp(")");
            s.rows.push_back(std::move(row));
        } else if (cur().isWord("SELECT") || cur().isOp("(")) {
            s.query = query();
        } else {
            fail("VALUES or SELECT expected");
        }
        return s;
    }

    Stmt updateStmt() {
        Stmt s = newStmt(StmtKind::Update, cur().pos);
        next();
        s.object = objectName("table name");
        if (isName(cur())) s.alias = next().text;
        expectWord("SET");
        do {
            std::string col = expectName("column name");
            if (cur().isOp(".")) {  // alias.column
                next();
                col = expectName("column name");
            }
            expectOp("=");
            s.sets.emplace_back(col, expr());
        } while (acceptOp(","));
        if (acceptWord("WHERE")) s.where = expr();
        return s;
    }

    Stmt deleteStmt() {
        Stmt s = newStmt(StmtKind::Delete, cur().pos);
        next();
        acceptWord("FROM");
        s.object = objectName("table name");
        if (isName(cur())) s.alias = next().text;
        if (acceptWord("WHERE")) s.where = expr();
        return s;
    }

    Stmt dropStmt() {
        Stmt s = newStmt(StmtKind::Drop, cur().pos);
        next();
        if (!(cur().isWord("TABLE") || cur().isWord("VIEW") || cur().isWord("INDEX")))
            unsupported("DROP " + cur().text);
        s.dropKind = cur().isWord("TABLE")  ? DropKind::Table
                     : cur().isWord("VIEW") ? DropKind::View
                                            : DropKind::Index;
        next();
        s.object = objectName("object name");
        return s;
    }

    Stmt createStmt() {
        Stmt s = newStmt(StmtKind::CreateTable, cur().pos);
        next();
        if (acceptWord("OR")) {
            expectWord("REPLACE");
            s.orReplace = true;
        }
        if (acceptWord("GLOBAL")) {
            expectWord("TEMPORARY");
            s.temporary = true;
        }
        if (acceptWord("UNIQUE")) s.unique = true;
        if (acceptWord("TABLE")) {
            if (s.unique || s.orReplace) fail("TABLE not expected here");
            return createTable(std::move(s));
        }
        if (acceptWord("INDEX")) {
            s.kind = StmtKind::CreateIndex;
            s.object = objectName("index name");
            expectWord("ON");
            s.indexTable = objectName("table name");
            expectOp("(");
            do s.columns.push_back(expectName("column name")); while (acceptOp(","));
            expectOp(")");
            return s;
        }
        if (acceptWord("VIEW")) {
            s.kind = StmtKind::CreateView;
            s.object = objectName("view name");
            if (acceptOp("(")) {
                do s.columns.push_back(expectName("column name")); while (acceptOp(","));
                expectOp(")");
            }
            expectWord("AS");
            s.query = query();
            return s;
        }
        unsupported("CREATE " + cur().text);
    }

    Stmt createTable(Stmt s) {
        s.object = objectName("table name");
        expectOp("(");
        do {
            if (cur().isWord("CONSTRAINT") || cur().isWord("PRIMARY")) {
                if (acceptWord("CONSTRAINT")) expectName("constraint name");
                expectWord("PRIMARY");
                expectWord("KEY");
                expectOp("(");
                do s.primaryKey.push_back(expectName("column name")); while (acceptOp(","));
                expectOp(")");
                continue;
            }
            ColumnDef c;
            c.pos = cur().pos;
            c.name = expectName("column name");
            c.type = dataType();
            for (;;) {
                if (acceptWord("DEFAULT")) {
                    c.defaultValue = expr();
                } else if (cur().isWord("NOT") && ahead().isWord("NULL")) {
                    next();
                    next();
                    c.notNull = true;
                } else if (acceptWord("NULL")) {
                } else if (cur().isWord("PRIMARY") || cur().isWord("CONSTRAINT")) {
                    if (acceptWord("CONSTRAINT")) expectName("constraint name");
                    expectWord("PRIMARY");
                    expectWord("KEY");
                    c.primaryKey = true;
                } else {
                    break;
                }
            }
            s.columnDefs.push_back(std::move(c));
        } while (acceptOp(","));
        expectOp(")");
        if (s.temporary) {
            expectWord("ON");
            expectWord("COMMIT");
            if (!acceptWord("PRESERVE")) unsupported("ON COMMIT " + cur().text);
            expectWord("ROWS");
        }
        return s;
    }

    std::string dataType() {
        static const std::set<std::string> known = {"NUMBER", "INTEGER", "VARCHAR2", "VARCHAR",
                                                    "CHAR", "DATE", "FLOAT"};
        if (cur().kind != Tok::Ident || !known.count(cur().text)) unsupported("data type '" + cur().text + "'");
        std::string type = next().text;
        if (acceptOp("(")) {
            type += "(";
            if (cur().kind != Tok::Number && !cur().isOp("*")) fail("type size expected");
            type += next().text;
            if (acceptOp(",")) {
                if (cur().kind != Tok::Number) fail("type scale expected");
                type += "," + next().text;
            }
            if (cur().isWord("BYTE") || cur().isWord("CHAR")) next();
            expectOp(")");
            type += ")";
        }
        return type;
    }

    // ---- queries
    QueryPtr query() {
        QueryPtr first = queryTerm();
        if (!isSetOp()) {
            if (cur().isWord("ORDER")) first->orderBy = orderBy();
            return measured(std::move(first));
        }
        auto q = std::make_unique<Query>();
        q->pos = first->pos;
        q->parts.push_back(std::move(first));
        while (isSetOp()) {
            SetOp op = cur().isWord("MINUS")       ? SetOp::Minus
                       : cur().isWord("INTERSECT") ? SetOp::Intersect
                                                   : SetOp::Union;
            next();
            if (op == SetOp::Union && acceptWord("ALL")) op = SetOp::UnionAll;
            q->ops.push_back(op);
            q->parts.push_back(queryTerm());
        }
        if (cur().isWord("ORDER")) q->orderBy = orderBy();
        return measured(std::move(q));
    }
    bool isSetOp() const {
        return cur().isWord("UNION") || cur().isWord("MINUS") || cur().isWord("INTERSECT");
    }
    QueryPtr queryTerm() {
        enter();
        QueryPtr q;
        if (acceptOp("(")) {
            q = query();
            expectOp(")");
        } else {
            q = selectCore();
        }
        --depth_;
        return q;
    }

    QueryPtr selectCore() {
        auto q = std::make_unique<Query>();
        q->pos = cur().pos;
        expectWord("SELECT");
        if (acceptWord("DISTINCT")) q->distinct = true;
        else if (acceptWord("UNIQUE")) q->distinct = true;
        else acceptWord("ALL");
        do {
            SelectItem item;
            if (cur().isOp("*")) {
                item.expr = make(ExprKind::Star, cur());
                next();
                item.expr = finish(std::move(item.expr));
                q->items.push_back(std::move(item));
                continue;
            }
            item.expr = expr();
            if (acceptWord("AS")) {
                if (!isName(cur())) fail("column alias expected");
                item.alias = next().text;
                item.aliasGiven = true;
            } else if (isName(cur())) {
                item.alias = next().text;
                item.aliasGiven = true;
            }
            q->items.push_back(std::move(item));
        } while (acceptOp(","));
        if (!acceptWord("FROM")) fail("ORA-00923: FROM keyword not found where expected");
        do q->from.push_back(fromItem()); while (acceptOp(","));
        if (cur().isWord("JOIN") || cur().isWord("LEFT") || cur().isWord("INNER") ||
            cur().isWord("RIGHT") || cur().isWord("FULL") || cur().isWord("CROSS") ||
            cur().isWord("NATURAL"))
            unsupported("ANSI join syntax");
        if (acceptWord("WHERE")) q->where = expr();
        if (cur().isWord("CONNECT") || cur().isWord("START")) unsupported("hierarchical query");
        if (acceptWord("GROUP")) {
            expectWord("BY");
            do q->groupBy.push_back(expr()); while (acceptOp(","));
        }
        if (acceptWord("HAVING")) q->having = expr();
        return measured(std::move(q));
    }

    FromItem fromItem() {
        FromItem f;
        f.pos = cur().pos;
        if (acceptOp("(")) {
            f.sub = query();
            expectOp(")");
        } else {
            f.table = objectName("table name");
            if (cur().isOp("@")) unsupported("database link");
            size_t dot = f.table.rfind('.');
            f.alias = dot == std::string::npos ? f.table : f.table.substr(dot + 1);
        }
        if (isName(cur())) f.alias = next().text;
        else if (cur().isWord("AS")) unsupported("AS before a table alias");
        return f;
    }

    std::vector<OrderItem> orderBy() {
        expectWord("ORDER");
        expectWord("BY");
        std::vector<OrderItem> items;
        do {
            OrderItem o;
            o.expr = expr();
            if (acceptWord("DESC")) o.descending = true;
            else acceptWord("ASC");
            if (acceptWord("NULLS")) {
                if (acceptWord("FIRST")) o.nulls = NullsOrder::First;
                else if (acceptWord("LAST")) o.nulls = NullsOrder::Last;
                else fail("FIRST or LAST expected");
            }
            items.push_back(std::move(o));
        } while (acceptOp(","));
        return items;
    }

    // ---- expressions
    ExprPtr make(ExprKind k, const Token& at) {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->pos = at.pos;
        e->begin = at.begin;
        return e;
    }
    ExprPtr finish(ExprPtr e) {
        e->end = toks_[i_ > 0 ? i_ - 1 : 0].end;
        return measured(std::move(e));
    }

    // Parsing recursion and tree height share one bound, so that no later
    // walk over the tree recurses deeper than kMaxNestingDepth.
    void enter() {
        if (++depth_ > kMaxNestingDepth) fail(tooDeep());
    }
    static std::string tooDeep() {
        return "text nested too deeply (more than " + std::to_string(kMaxNestingDepth) + " levels)";
    }
    static int heightOf(const Query& q) { return q.height; }
    static int heightOf(const Expr& e) { return e.height; }
    template <class T>
    static int heightOf(const std::unique_ptr<T>& p) { return p ? heightOf(*p) : 0; }
    static int heightOf(const std::vector<OrderItem>& items) {
        int h = 0;
        for (const auto& o : items) h = std::max(h, heightOf(o.expr));
        return h;
    }
    template <class T>
    static int heightOf(const std::vector<T>& items) {
        int h = 0;
        for (const auto& x : items) h = std::max(h, heightOf(x));
        return h;
    }
    ExprPtr measured(ExprPtr e) {
        int h = std::max(heightOf(e->args), heightOf(e->query));
        if (e->over) h = std::max({h, heightOf(e->over->partition), heightOf(e->over->order)});
        if (e->withinGroup) h = std::max(h, heightOf(*e->withinGroup));
        e->height = h + 1;
        if (e->height > kMaxNestingDepth) throw TranslationError(tooDeep(), e->pos);
        return e;
    }
    QueryPtr measured(QueryPtr q) {
        int h = std::max({heightOf(q->parts), heightOf(q->where), heightOf(q->having), heightOf(q->groupBy),
                          heightOf(q->orderBy)});
        for (const auto& item : q->items) h = std::max(h, heightOf(item.expr));
        for (const auto& f : q->from) h = std::max(h, heightOf(f.sub));
        q->height = h + 1;
        if (q->height > kMaxNestingDepth) throw TranslationError(tooDeep(), q->pos);
        return q;
    }
    ExprPtr binary(ExprKind k, const std::string& op, ExprPtr l, ExprPtr r) {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->pos = l->pos;
        e->begin = l->begin;
        e->end = r->end;
        e->text = op;
        e->args.push_back(std::move(l));
        e->args.push_back(std::move(r));
        return measured(std::move(e));
    }
    // A chain of AND or OR as one node with every condition as an argument.
    template <class Operand>
    ExprPtr conditionList(ExprKind k, const char* word, Operand operand) {
        ExprPtr first = operand();
        if (!cur().isWord(word)) return first;
        auto e = std::make_unique<Expr>();
        e->kind = k;
        e->pos = first->pos;
        e->begin = first->begin;
        e->text = word;
        e->args.push_back(std::move(first));
        while (acceptWord(word)) e->args.push_back(operand());
        e->end = e->args.back()->end;
        return measured(std::move(e));
    }

    ExprPtr expr() {
        enter();
        ExprPtr e = orExpr();
        --depth_;
        return e;
    }
    ExprPtr orExpr() {
        return conditionList(ExprKind::Or, "OR", [this] { return andExpr(); });
    }
    ExprPtr andExpr() {
        return conditionList(ExprKind::And, "AND", [this] { return notExpr(); });
    }
    ExprPtr notExpr() {
        std::vector<const Token*> nots;
        while (cur().isWord("NOT") && !ahead().isWord("EXISTS")) {
            nots.push_back(&next());
            if (nots.size() > static_cast<size_t>(kMaxNestingDepth)) fail(tooDeep());
        }
        ExprPtr e = predicate();
        for (auto t = nots.rbegin(); t != nots.rend(); ++t) {
            ExprPtr n = make(ExprKind::Not, **t);
            n->end = e->end;
            n->args.push_back(std::move(e));
            e = measured(std::move(n));
        }
        return e;
    }
    ExprPtr predicate() {
        if (cur().isWord("EXISTS") || (cur().isWord("NOT") && ahead().isWord("EXISTS"))) {
            const Token& t = cur();
            ExprPtr e = make(ExprKind::Exists, t);
            if (acceptWord("NOT")) e->negated = true;
            next();
            expectOp("(");
            e->query = query();
            expectOp(")");
            return finish(std::move(e));
        }
        ExprPtr l = concatExpr();
        for (;;) {
            const Token& t = cur();
            if (t.kind == Tok::Op && (t.text == "=" || t.text == "<>" || t.text == "!=" ||
                                      t.text == "^=" || t.text == "<" || t.text == ">" ||
                                      t.text == "<=" || t.text == ">=")) {
                std::string op = t.text == "!=" || t.text == "^=" ? "<>" : t.text;
                next();
                if (cur().isWord("ANY") || cur().isWord("SOME") || cur().isWord("ALL"))
                    unsupported("comparison with " + cur().text);
                l = binary(ExprKind::Compare, op, std::move(l), concatExpr());
                continue;
            }
            bool negated = false;
            if (t.isWord("NOT") && (ahead().isWord("IN") || ahead().isWord("LIKE") ||
                                    ahead().isWord("BETWEEN"))) {
                next();
                negated = true;
            }
            if (acceptWord("IS")) {
                auto e = make(ExprKind::IsNull, t);
                e->begin = l->begin;
                e->pos = l->pos;
                if (acceptWord("NOT")) e->negated = true;
                expectWord("NULL");
                e->args.push_back(std::move(l));
                l = finish(std::move(e));
                continue;
            }
            if (acceptWord("LIKE")) {
                auto e = make(ExprKind::Like, t);
                e->begin = l->begin;
                e->pos = l->pos;
                e->negated = negated;
                e->args.push_back(std::move(l));
                e->args.push_back(concatExpr());
                if (acceptWord("ESCAPE")) e->args.push_back(concatExpr());
                l = finish(std::move(e));
                continue;
            }
            if (acceptWord("BETWEEN")) {
                auto e = make(ExprKind::Between, t);
                e->begin = l->begin;
                e->pos = l->pos;
                e->negated = negated;
                e->args.push_back(std::move(l));
                e->args.push_back(concatExpr());
                expectWord("AND");
                e->args.push_back(concatExpr());
                l = finish(std::move(e));
                continue;
            }
            if (acceptWord("IN")) {
                expectOp("(");
                ExprPtr e;
                if (cur().isWord("SELECT") || (cur().isOp("(") && ahead().isWord("SELECT"))) {
                    e = make(ExprKind::InQuery, t);
                    e->query = query();
                    e->args.push_back(std::move(l));
                } else {
                    e = make(ExprKind::InList, t);
                    e->args.push_back(std::move(l));
                    do e->args.push_back(expr()); while (acceptOp(","));
                }
                expectOp(")");
                e->negated = negated;
                e->begin = e->args[0]->begin;
                e->pos = e->args[0]->pos;
                l = finish(std::move(e));
                continue;
            }
            if (negated) fail("IN, LIKE or BETWEEN expected");
            return l;
        }
    }
    // "||", "+" and "-" share one precedence level in Oracle.
    ExprPtr concatExpr() {
        ExprPtr l = mulExpr();
        for (;;) {
            if (cur().isOp("||")) {
                next();
                ExprPtr r = mulExpr();
                if (l->kind == ExprKind::Concat) {
                    l->end = r->end;
                    l->args.push_back(std::move(r));
                    l = measured(std::move(l));
                } else {
                    l = binary(ExprKind::Concat, "||", std::move(l), std::move(r));
                }
            } else if (cur().isOp("+") || cur().isOp("-")) {
                std::string op = next().text;
                l = chained(std::move(l), op, mulExpr());
            } else {
                return l;
            }
        }
    }
    // a + b - c is one flat chain of terms, however long (a * b / c likewise),
    // evaluated left to right; a chain of the other precedence is a term.
    static bool additive(const std::string& op) { return op == "+" || op == "-"; }
    ExprPtr chained(ExprPtr l, const std::string& op, ExprPtr r) {
        if (l->kind != ExprKind::Arith || additive(l->text.substr(0, 1)) != additive(op))
            return binary(ExprKind::Arith, op, std::move(l), std::move(r));
        l->end = r->end;
        l->text += op;
        l->height = std::max(l->height, r->height + 1);  // measured() would go over every term again
        l->args.push_back(std::move(r));
        return l;
    }
    ExprPtr mulExpr() {
        ExprPtr l = unary();
        while (cur().isOp("*") || cur().isOp("/")) {
            std::string op = next().text;
            l = chained(std::move(l), op, unary());
        }
        return l;
    }
    ExprPtr unary() {
        if (cur().isOp("-") || cur().isOp("+")) {
            enter();
            const Token& t = next();
            ExprPtr operand = unary();
            --depth_;
            if (t.text == "+") {
                operand->begin = t.begin;
                return operand;
            }
            ExprPtr e = make(ExprKind::Negate, t);
            e->end = operand->end;
            e->args.push_back(std::move(operand));
            return measured(std::move(e));
        }
        return primary();
    }

    ExprPtr primary() {
        const Token& t = cur();
        switch (t.kind) {
        case Tok::Number: {
            auto e = make(ExprKind::Number, t);
            // Numbers are held as doubles: a literal beyond their range overflows,
            // one too small for them is 0.
            if (!std::isfinite(std::strtod(t.text.c_str(), nullptr))) fail("ORA-01426: numeric overflow");
            e->text = next().text;
            return finish(std::move(e));
        }
        case Tok::String: {
            auto e = make(ExprKind::String, t);
            e->text = next().text;
            if (e->text.empty()) e->kind = ExprKind::Null;  // '' is NULL
            return finish(std::move(e));
        }
        case Tok::Bind: {
            auto e = make(ExprKind::Bind, t);
            e->text = next().text;
            return finish(std::move(e));
        }
        case Tok::Op:
            if (t.isOp("(")) {
                next();
                if (cur().isWord("SELECT") || (cur().isOp("(") && ahead().isWord("SELECT"))) {
                    auto e = make(ExprKind::Subquery, t);
                    e->query = query();
                    expectOp(")");
                    return finish(std::move(e));
                }
                ExprPtr inner = expr();
                if (cur().isOp(",")) unsupported("expression list");
                expectOp(")");
                inner->begin = t.begin;
                inner->end = toks_[i_ - 1].end;
                return inner;
            }
            if (t.isOp("*")) fail("ORA-00936: missing expression: '*' not expected here");
            fail("ORA-00936: missing expression at '" + t.text + "'");
        case Tok::End:
            fail("ORA-00936: missing expression at the end of the text");
        case Tok::Ident:
            if (t.text == "NULL") {
                auto e = make(ExprKind::Null, t);
                next();
                return finish(std::move(e));
            }
            if (t.text == "CASE") return caseExpr();
            if (t.text == "CAST" && ahead().isOp("(")) return castExpr();
            if (t.text == "DATE" && ahead().kind == Tok::String) return dateLiteral();
            if (t.text == "SYSDATE" || t.text == "USER") {
                auto e = make(t.text == "USER" ? ExprKind::User : ExprKind::Sysdate, t);
                next();
                return finish(std::move(e));
            }
            if (t.text == "ROWNUM" || t.text == "ROWID" || t.text == "LEVEL" || t.text == "PRIOR" ||
                t.text == "SYSTIMESTAMP")
                unsupported(t.text);
            if (t.reserved) fail("ORA-00936: missing expression at " + t.text);
            return nameExpr();
        case Tok::QuotedIdent:
            return nameExpr();
        }
        fail("ORA-00936: missing expression");
    }

    // column, qualified column, t.*, function call or package routine
    ExprPtr nameExpr() {
        const Token& start = cur();
        auto e = make(ExprKind::Column, start);
        e->names.push_back(next().text);
        e->lastQuoted = start.kind == Tok::QuotedIdent;
        while (cur().isOp(".")) {
            next();
            if (cur().isOp("*")) {
                next();
                e->kind = ExprKind::Star;
                return finish(std::move(e));
            }
            if (!isName(cur()) && cur().kind != Tok::Ident) fail("name expected after '.'");
            e->lastQuoted = cur().kind == Tok::QuotedIdent;
            e->names.push_back(next().text);
        }
        if (cur().isOp("(") && ahead().isOp("+") && ahead(2).isOp(")")) {
            next();
            next();
            next();
            e->outerMark = true;
            return finish(std::move(e));
        }
        if (cur().isOp("(") && !e->lastQuoted) {
            next();
            e->kind = ExprKind::Func;
            if (acceptWord("DISTINCT")) e->distinct = true;
            else acceptWord("ALL");
            if (cur().isOp("*")) {
                next();
                e->starArg = true;
            } else if (!cur().isOp(")")) {
                do e->args.push_back(expr()); while (acceptOp(","));
            }
            expectOp(")");
            if (acceptWord("WITHIN")) {
                expectWord("GROUP");
                expectOp("(");
                e->withinGroup = std::make_unique<std::vector<OrderItem>>(orderBy());
                expectOp(")");
            }
            if (cur().isWord("OVER")) {
                next();
                e->over = window();
            } else if (cur().isWord("KEEP")) {
                unsupported(cur().text + " clause");
            }
        }
        return finish(std::move(e));
    }

    std::unique_ptr<Window> window() {
        auto w = std::make_unique<Window>();
        expectOp("(");
        if (acceptWord("PARTITION")) {
            expectWord("BY");
            do w->partition.push_back(expr()); while (acceptOp(","));
        }
        if (cur().isWord("ORDER")) w->order = orderBy();
        if (cur().isWord("ROWS") || cur().isWord("RANGE")) unsupported("window frame clause");
        expectOp(")");
        return w;
    }

    ExprPtr castExpr() {
        auto e = make(ExprKind::Cast, cur());
        next();
        expectOp("(");
        e->args.push_back(expr());
        expectWord("AS");
        e->text = dataType();
        expectOp(")");
        return finish(std::move(e));
    }

    // DATE 'YYYY-MM-DD': TO_DATE of the text under that model.
    ExprPtr dateLiteral() {
        auto e = make(ExprKind::Func, cur());
        e->names.push_back("TO_DATE");
        next();
        auto text = make(ExprKind::String, cur());
        text->text = next().text;
        auto model = make(ExprKind::String, cur());
        model->text = "YYYY-MM-DD";
        e->args.push_back(finish(std::move(text)));
        e->args.push_back(finish(std::move(model)));
        return finish(std::move(e));
    }

    ExprPtr caseExpr() {
        auto e = make(ExprKind::Case, cur());
        next();
        if (!cur().isWord("WHEN")) {
            e->hasOperand = true;
            e->args.push_back(expr());
        }
        if (!cur().isWord("WHEN")) fail("WHEN expected");
        while (acceptWord("WHEN")) {
            e->args.push_back(expr());
            expectWord("THEN");
            e->args.push_back(expr());
        }
        if (acceptWord("ELSE")) {
            e->hasElse = true;
            e->args.push_back(expr());
        }
        expectWord("END");
        return finish(std::move(e));
    }

    std::vector<Token> toks_;
    size_t i_ = 0;
    int depth_ = 0;
};

}  // namespace

std::vector<Stmt> parseOracle(const std::string& text) { return Parser(text).parseText(); }

}  // namespace sql::detail

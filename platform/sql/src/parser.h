#pragma once
// Recursive-descent parser for the supported Oracle subset. Its methods are
// spread by grammar level over parser_*.cpp: tokens and tree height,
// statements, queries, conditions, operands.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ast.h"
#include "lexer.h"

namespace sql::detail {

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : toks_(std::move(tokens)) {}

    std::vector<Stmt> parseText();

private:
    // ---- tokens (parser_tokens.cpp)
    const Token& cur() const { return toks_[i_]; }
    const Token& ahead(size_t k = 1) const { return toks_[std::min(i_ + k, toks_.size() - 1)]; }
    const Token& next() {
        const Token& t = toks_[i_];
        if (i_ + 1 < toks_.size()) ++i_;
        return t;
    }
    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void unsupported(const std::string& what) const;
    bool acceptWord(std::string_view w);
    bool acceptOp(std::string_view o);
    void expectWord(std::string_view w);
    void expectOp(std::string_view o);
    static bool isName(const Token& t);
    std::string expectName(const char* what);
    // schema.object or object
    std::string objectName(const char* what);
    // name [, name ...]
    std::vector<std::string> nameList(const char* what);

    // ---- nesting and tree height (parser_tokens.cpp)
    // Parsing recursion and tree height share one bound, so that no later
    // walk over the tree recurses deeper than kMaxNestingDepth.
    void enter();
    void leave() { --depth_; }
    static std::string tooDeep();
    // A node starting at a token; its end and height are set by finish().
    template <class Node>
    ExprPtr make(const Token& at, Node node) {
        return makeAt(at.pos, at.begin, std::move(node));
    }
    // A node that spans from the start of its first operand.
    template <class Node>
    ExprPtr makeAfter(const Expr& first, Node node) {
        return makeAt(first.pos, first.begin, std::move(node));
    }
    template <class Node>
    static ExprPtr makeAt(SourcePos pos, size_t begin, Node node) {
        auto e = std::make_unique<Expr>();
        e->node = std::move(node);
        e->pos = pos;
        e->begin = begin;
        return e;
    }
    // Ends a node at the last token read.
    ExprPtr finish(ExprPtr e);
    ExprPtr measured(ExprPtr e);
    QueryPtr measured(QueryPtr q);

    // ---- statements (parser_statements.cpp)
    Stmt blockStatement();
    Stmt statement();
    Stmt setRole();
    Stmt insertStmt();
    Stmt updateStmt();
    Stmt deleteStmt();
    Stmt dropStmt();
    Stmt createStmt();
    Stmt createTable(SourcePos pos, bool temporary);
    ColumnDef columnDef();
    std::string dataType();

    // ---- queries (parser_queries.cpp)
    QueryPtr query();
    bool isSetOp() const;
    QueryPtr queryTerm();
    QueryPtr selectCore();
    SelectItem selectItem();
    FromItem fromItem();
    std::vector<OrderItem> orderBy();
    bool startsSubquery() const;

    // ---- conditions (parser_conditions.cpp)
    ExprPtr expr();
    ExprPtr logical(LogicalOp op);
    ExprPtr notExpr();
    ExprPtr predicate();
    ExprPtr exists();
    ExprPtr inPredicate(ExprPtr value, bool negated);

    // ---- operands (parser_operands.cpp)
    ExprPtr concatExpr();
    ExprPtr chained(ExprPtr l, ArithOp op, ExprPtr r);
    ExprPtr mulExpr();
    ExprPtr unary();
    ExprPtr primary();
    ExprPtr parenthesized();
    ExprPtr nameExpr();
    ExprPtr functionCall(const Token& start, std::vector<std::string> names);
    std::unique_ptr<Window> window(const std::string& function);
    ExprPtr castExpr();
    ExprPtr dateLiteral();
    ExprPtr caseExpr();

    std::vector<Token> toks_;
    size_t i_ = 0;
    int depth_ = 0;
};

// A text, as tokenize gives it, is one statement or an anonymous block of
// statements.
std::vector<Stmt> parseOracle(std::vector<Token> tokens);

}  // namespace sql::detail

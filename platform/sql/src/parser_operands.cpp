// Operands: "||", the arithmetic chains, signs and the primaries (literals,
// binds, names, function calls, CASE, CAST, subqueries).
#include <algorithm>
#include <cmath>

#include "parser.h"
#include "rtl/c_number.h"

namespace sql::detail {

namespace {

bool isAdditive(ArithOp op) { return op == ArithOp::Add || op == ArithOp::Subtract; }

}  // namespace

// "||", "+" and "-" share one precedence level in Oracle.
ExprPtr Parser::concatExpr() {
    ExprPtr l = mulExpr();
    for (;;) {
        if (acceptOp("||")) {
            ExprPtr r = mulExpr();
            if (Concat* chain = l->as<Concat>()) {
                l->end = r->end;
                chain->pieces.push_back(std::move(r));
                l = measured(std::move(l));
            } else {
                const Expr& first = *l;
                const size_t end = r->end;
                Concat node;
                node.pieces.push_back(std::move(l));
                node.pieces.push_back(std::move(r));
                ExprPtr e = makeAfter(first, std::move(node));
                e->end = end;
                l = measured(std::move(e));
            }
        } else if (cur().isOp("+") || cur().isOp("-")) {
            const ArithOp op = next().text == "+" ? ArithOp::Add : ArithOp::Subtract;
            l = chained(std::move(l), op, mulExpr());
        } else {
            return l;
        }
    }
}

// a + b - c is one flat chain of operands, however long (a * b / c likewise),
// evaluated left to right; a chain of the other precedence is an operand.
ExprPtr Parser::chained(ExprPtr l, ArithOp op, ExprPtr r) {
    Arith* chain = l->as<Arith>();
    if (!chain || chain->additive() != isAdditive(op)) {
        const Expr& first = *l;
        const size_t end = r->end;
        Arith node;
        node.operands.push_back(std::move(l));
        node.operands.push_back(std::move(r));
        node.ops.push_back(op);
        ExprPtr e = makeAfter(first, std::move(node));
        e->end = end;
        return measured(std::move(e));
    }
    l->end = r->end;
    l->height = std::max(l->height, r->height + 1);  // measured() would go over every operand again
    chain->ops.push_back(op);
    chain->operands.push_back(std::move(r));
    return l;
}

ExprPtr Parser::mulExpr() {
    ExprPtr l = unary();
    while (cur().isOp("*") || cur().isOp("/")) {
        const ArithOp op = next().text == "*" ? ArithOp::Multiply : ArithOp::Divide;
        l = chained(std::move(l), op, unary());
    }
    return l;
}

ExprPtr Parser::unary() {
    if (!cur().isOp("-") && !cur().isOp("+")) return primary();
    enter();
    const Token& t = next();
    ExprPtr operand = unary();
    leave();
    if (t.text == "+") {
        operand->begin = t.begin;
        return operand;
    }
    const size_t end = operand->end;
    ExprPtr e = make(t, Negate{std::move(operand)});
    e->end = end;
    return measured(std::move(e));
}

ExprPtr Parser::primary() {
    const Token& t = cur();
    switch (t.kind) {
    case Tok::Number:
        // Numbers are held as doubles: a literal beyond their range overflows,
        // one too small for them is 0.
        if (!std::isfinite(rtl::parseCNumber(t.text).value_or(0))) fail("ORA-01426: numeric overflow");
        next();
        return finish(make(t, NumberLiteral{t.text}));
    case Tok::String:
        next();
        if (t.text.empty()) return finish(make(t, NullLiteral{}));  // '' is NULL
        return finish(make(t, StringLiteral{t.text}));
    case Tok::Bind:
        next();
        return finish(make(t, BindRef{t.text}));
    case Tok::Op:
        if (t.isOp("(")) return parenthesized();
        if (t.isOp("*")) fail("ORA-00936: missing expression: '*' not expected here");
        fail("ORA-00936: missing expression at '" + t.text + "'");
    case Tok::End:
        fail("ORA-00936: missing expression at the end of the text");
    case Tok::Ident:
        if (t.text == "NULL") {
            next();
            return finish(make(t, NullLiteral{}));
        }
        if (t.text == "CASE") return caseExpr();
        if (t.text == "CAST" && ahead().isOp("(")) return castExpr();
        if (t.text == "DATE" && ahead().kind == Tok::String) return dateLiteral();
        if (t.text == "SYSDATE") {
            next();
            return finish(make(t, Sysdate{}));
        }
        if (t.text == "USER") {
            next();
            return finish(make(t, CurrentUser{}));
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

// A scalar subquery, or an expression in parentheses.
ExprPtr Parser::parenthesized() {
    const Token& open = next();
    if (startsSubquery()) {
        ScalarSubquery node{query()};
        expectOp(")");
        return finish(make(open, std::move(node)));
    }
    ExprPtr inner = expr();
    if (cur().isOp(",")) unsupported("expression list");
    expectOp(")");
    inner->begin = open.begin;
    inner->end = toks_[i_ - 1].end;
    return inner;
}

// column, qualified column, t.*, function call or package routine
ExprPtr Parser::nameExpr() {
    const Token& start = cur();
    ColumnRef column;
    column.names.push_back(next().text);
    column.quoted = start.kind == Tok::QuotedIdent;
    while (acceptOp(".")) {
        if (acceptOp("*")) return finish(make(start, Star{column.names.back()}));
        if (!isName(cur()) && cur().kind != Tok::Ident) fail("name expected after '.'");
        column.quoted = cur().kind == Tok::QuotedIdent;
        column.names.push_back(next().text);
    }
    if (cur().isOp("(") && ahead().isOp("+") && ahead(2).isOp(")")) {
        next();
        next();
        next();
        column.outerMark = true;
        return finish(make(start, std::move(column)));
    }
    if (cur().isOp("(") && !column.quoted) return functionCall(start, std::move(column.names));
    return finish(make(start, std::move(column)));
}

ExprPtr Parser::functionCall(const Token& start, std::vector<std::string> names) {
    expectOp("(");
    FunctionCall call;
    call.names = std::move(names);
    if (acceptWord("DISTINCT")) call.distinct = true;
    else acceptWord("ALL");
    if (acceptOp("*")) {
        call.star = true;
    } else if (!cur().isOp(")")) {
        do call.args.push_back(expr()); while (acceptOp(","));
    }
    expectOp(")");
    if (acceptWord("WITHIN")) {
        expectWord("GROUP");
        expectOp("(");
        call.withinGroup = std::make_unique<std::vector<OrderItem>>(orderBy());
        expectOp(")");
    }
    if (acceptWord("OVER")) call.over = window(call.name());
    else if (cur().isWord("KEEP")) unsupported(cur().text + " clause");
    return finish(make(start, std::move(call)));
}

std::unique_ptr<Window> Parser::window(const std::string& function) {
    auto w = std::make_unique<Window>();
    expectOp("(");
    if (acceptWord("PARTITION")) {
        expectWord("BY");
        do w->partition.push_back(expr()); while (acceptOp(","));
    }
    if (cur().isWord("ORDER")) w->order = orderBy();
    if (cur().isWord("ROWS") || cur().isWord("RANGE")) {
        // Analytic LISTAGG orders nothing in its OVER, a frame included.
        if (function == "LISTAGG") fail("ORA-30487: ORDER BY not allowed here");
        unsupported("window frame clause");
    }
    expectOp(")");
    return w;
}

ExprPtr Parser::castExpr() {
    const Token& start = next();
    expectOp("(");
    Cast node;
    node.value = expr();
    expectWord("AS");
    node.type = dataType();
    expectOp(")");
    return finish(make(start, std::move(node)));
}

// DATE 'YYYY-MM-DD': TO_DATE of the text under that model.
ExprPtr Parser::dateLiteral() {
    const Token& start = next();
    const Token& text = next();
    FunctionCall call;
    call.names.push_back("TO_DATE");
    call.args.push_back(finish(make(text, StringLiteral{text.text})));
    call.args.push_back(finish(make(text, StringLiteral{"YYYY-MM-DD"})));
    return finish(make(start, std::move(call)));
}

ExprPtr Parser::caseExpr() {
    const Token& start = next();
    CaseExpr node;
    if (!cur().isWord("WHEN")) node.operand = expr();
    if (!cur().isWord("WHEN")) fail("WHEN expected");
    while (acceptWord("WHEN")) {
        CaseWhen w;
        w.when = expr();
        expectWord("THEN");
        w.then = expr();
        node.whens.push_back(std::move(w));
    }
    if (acceptWord("ELSE")) node.otherwise = expr();
    expectWord("END");
    return finish(make(start, std::move(node)));
}

}  // namespace sql::detail

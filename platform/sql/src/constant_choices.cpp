// CASE and DECODE that constants decide: see constant_choices.h for the rule
// and why the branch alone gives the same value.
#include "constant_choices.h"

#include <optional>
#include <string>

#include "ast_children.h"
#include "block_walk.h"
#include "rtl/c_number.h"

namespace sql::detail {
namespace {

// A condition's value: Unknown is SQL's NULL.
enum class Truth { True, False, Unknown };

Truth negated(Truth t) {
    if (t == Truth::Unknown) return t;
    return t == Truth::True ? Truth::False : Truth::True;
}

// A literal the printer spells as the engine's own number or NULL.
struct Constant {
    bool null = false;
    double number = 0;
};

// Literals longer than this are left alone: the engine reads up to 15
// significant digits exactly as a double does.
constexpr size_t kLongestLiteral = 15;

std::optional<Constant> constantOf(const Expr& e, const Bindings& bindings) {
    if (e.is<NullLiteral>()) return Constant{true, 0};
    const NumberLiteral* n = e.as<NumberLiteral>();
    if (!n) return std::nullopt;
    const ExprBinding& bound = bindings[e];
    if (bound.underflow) return Constant{false, 0};
    if (bound.value.decimal || n->text.size() > kLongestLiteral) return std::nullopt;
    const std::optional<double> value = rtl::parseCNumber(n->text);
    if (!value) return std::nullopt;
    return Constant{false, *value};
}

bool holds(CompareOp op, double a, double b) {
    switch (op) {
    case CompareOp::Equal: return a == b;
    case CompareOp::NotEqual: return a != b;
    case CompareOp::Less: return a < b;
    case CompareOp::Greater: return a > b;
    case CompareOp::LessOrEqual: return a <= b;
    case CompareOp::GreaterOrEqual: return a >= b;
    }
    return false;
}

// "a op b": unknown when either is NULL.
std::optional<Truth> compared(const Expr& a, CompareOp op, const Expr& b, const Bindings& bindings) {
    const std::optional<Constant> x = constantOf(a, bindings), y = constantOf(b, bindings);
    if (!x || !y) return std::nullopt;
    if (x->null || y->null) return Truth::Unknown;
    return holds(op, x->number, y->number) ? Truth::True : Truth::False;
}

// "a IS b", as DECODE matches: NULL matches NULL.
std::optional<Truth> matched(const Expr& a, const Expr& b, const Bindings& bindings) {
    const std::optional<Constant> x = constantOf(a, bindings), y = constantOf(b, bindings);
    if (!x || !y) return std::nullopt;
    if (x->null || y->null) return x->null == y->null ? Truth::True : Truth::False;
    return x->number == y->number ? Truth::True : Truth::False;
}

// A condition made of compared literals; nullopt for anything else.
std::optional<Truth> truthOf(const Expr& e, const Bindings& bindings) {
    if (const Compare* c = e.as<Compare>()) return compared(*c->left, c->op, *c->right, bindings);
    if (const Not* n = e.as<Not>()) {
        const std::optional<Truth> t = truthOf(*n->operand, bindings);
        return t ? std::optional<Truth>(negated(*t)) : std::nullopt;
    }
    const Logical* l = e.as<Logical>();
    if (!l) return std::nullopt;
    // AND: false wins, then unknown; OR: true wins, then unknown.
    const Truth wins = l->op == LogicalOp::And ? Truth::False : Truth::True;
    Truth out = l->op == LogicalOp::And ? Truth::True : Truth::False;
    for (const ExprPtr& term : l->terms) {
        const std::optional<Truth> t = truthOf(*term, bindings);
        if (!t) return std::nullopt;
        if (*t == wins) out = wins;
        else if (*t == Truth::Unknown && out != wins) out = Truth::Unknown;
    }
    return out;
}

// Nothing in e that the statement's binds or a subquery reach.
bool selfContained(const Expr& e) {
    if (e.is<BindRef>()) return false;
    bool ok = true;
    forEachChild(
        e, [&ok](const Expr& child) { ok = ok && selfContained(child); }, [&ok](const Query&) { ok = false; });
    return ok;
}

// The branches of a CASE or DECODE in order, each with its test, then the
// default; the one taken when every test is decided.
class Choice {
public:
    // Returns false as soon as a test is not decided by constants. Tests
    // after the branch taken are never evaluated: they are left out.
    bool test(const Expr& tested, std::optional<Truth> t, const Expr& result) {
        if (decided_) return skip(tested) && skip(result);
        if (!t) return false;
        if (*t == Truth::True) {
            decided_ = true;
            chosen_ = &result;
            return true;
        }
        return skip(result);
    }
    bool otherwise(const Expr* result) {
        if (decided_) return !result || skip(*result);
        decided_ = true;
        chosen_ = result;
        return true;
    }
    void mark(ExprBinding& bound) const {
        bound.decided = true;
        bound.chosen = chosen_;
    }

private:
    static bool skip(const Expr& result) { return selfContained(result); }
    bool decided_ = false;
    const Expr* chosen_ = nullptr;
};

void decideCase(const Expr& e, const CaseExpr& c, Bindings& bindings) {
    Choice choice;
    for (const CaseWhen& w : c.whens) {
        const std::optional<Truth> t =
            c.operand ? compared(*c.operand, CompareOp::Equal, *w.when, bindings) : truthOf(*w.when, bindings);
        if (!choice.test(*w.when, t, *w.then)) return;
    }
    if (choice.otherwise(c.otherwise.get())) choice.mark(bindings[e]);
}

// DECODE(subject, search, result [, search, result ...] [, default])
void decideDecode(const Expr& e, const FunctionCall& f, Bindings& bindings) {
    const std::vector<ExprPtr>& a = f.args;
    if (a.size() < 3) return;
    Choice choice;
    size_t i = 1;
    for (; i + 1 < a.size(); i += 2)
        if (!choice.test(*a[i], matched(*a[0], *a[i], bindings), *a[i + 1])) return;
    if (choice.otherwise(i < a.size() ? a[i].get() : nullptr)) choice.mark(bindings[e]);
}

void decide(const Expr& e, Bindings& bindings) {
    forEachChild(e, [&bindings](const Expr& child) { decide(child, bindings); }, [](const Query&) {});
    if (const CaseExpr* c = e.as<CaseExpr>()) decideCase(e, *c, bindings);
    const FunctionCall* f = e.as<FunctionCall>();
    if (f && f->names.size() == 1 && f->name() == "DECODE" && !f->over) decideDecode(e, *f, bindings);
}

}  // namespace

void chooseConstantBranches(Stmt& stmt, Bindings& bindings) {
    SelectStmt* select = stmt.as<SelectStmt>();
    if (!select) return;
    // Subqueries are blocks of their own: the walk reaches each one once.
    forEachBlockInnermostFirst(*select->query, [&bindings](Query& q, SelectBlock& b) {
        for (const SelectItem& item : b.items) decide(*item.expr, bindings);
        if (b.where) decide(*b.where, bindings);
        for (const ExprPtr& g : b.groupBy) decide(*g, bindings);
        if (b.having) decide(*b.having, bindings);
        for (const OrderItem& o : q.orderBy) decide(*o.expr, bindings);
    });
}

}  // namespace sql::detail

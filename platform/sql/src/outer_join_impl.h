#pragma once
// Template part of outer_join.h.

namespace sql::detail {

namespace outer_join_internal {

// Walks an expression of the block (not its subqueries), noting the local
// tables it names and the tables marked with "(+)".
template <class Resolve>
void scan(const Expr& e, const std::set<std::string>& local, Resolve& resolve, bool refused,
          const char* refusedWhy, std::set<std::string>& refs, std::set<std::string>& marked) {
    if (const ColumnRef* c = e.as<ColumnRef>()) {
        std::string alias;
        if (c->names.size() >= 2) alias = c->names[c->names.size() - 2];
        else alias = resolve(c->names.back());
        if (!local.count(alias)) return;  // correlation to an outer query: plain
        if (c->outerMark) {
            if (refused) throw TranslationError(refusedWhy, e.pos);
            marked.insert(alias);
        } else {
            refs.insert(alias);
        }
        return;
    }
    bool childRefused = refused;
    const char* why = refusedWhy;
    static const char* const kOrOrIn = "ORA-01719: outer join operator (+) not allowed in operand of OR or IN";
    const Logical* logical = e.as<Logical>();
    if ((logical && logical->op == LogicalOp::Or) || e.is<InList>() || e.is<InQuery>()) {
        childRefused = true;
        why = kOrOrIn;
    }
    if (e.is<Not>()) {
        childRefused = true;
        why = "outer join operator (+) not allowed under NOT";
    }
    // The subqueries' own marks are planned with their blocks.
    forEachChild(
        e, [&](const Expr& child) { scan(child, local, resolve, childRefused, why, refs, marked); },
        [](const Query&) {});
}

}  // namespace outer_join_internal

inline void collectConjuncts(const Expr* e, std::vector<const Expr*>& out) {
    if (!e) return;
    const Logical* logical = e->as<Logical>();
    if (logical && logical->op == LogicalOp::And) {
        for (const auto& term : logical->terms) collectConjuncts(term.get(), out);
    } else {
        out.push_back(e);
    }
}

template <class Resolve>
JoinPlan planOuterJoins(const SelectBlock& block, Resolve resolveAlias) {
    std::set<std::string> local;
    for (const auto& f : block.from) local.insert(f.alias);

    JoinPlan plan;
    std::vector<const Expr*> conjuncts;
    collectConjuncts(block.where.get(), conjuncts);
    std::map<std::string, std::vector<const Expr*>> onOf;
    std::map<std::string, std::set<std::string>> depsOf;
    for (const Expr* c : conjuncts) {
        std::set<std::string> refs, marked;
        outer_join_internal::scan(*c, local, resolveAlias, false, "", refs, marked);
        if (marked.empty()) {
            plan.whereConditions.push_back(c);
            continue;
        }
        if (marked.size() > 1)
            throw TranslationError("outer join operator (+) on more than one table in one condition",
                                   c->pos);
        const std::string& optional = *marked.begin();
        refs.erase(optional);
        onOf[optional].push_back(c);
        depsOf[optional].insert(refs.begin(), refs.end());
    }

    std::set<std::string> joined;
    std::vector<bool> done(block.from.size(), false);
    for (size_t i = 0; i < block.from.size(); ++i) {
        if (onOf.count(block.from[i].alias)) continue;
        plan.steps.push_back({i, false, {}});
        joined.insert(block.from[i].alias);
        done[i] = true;
    }
    if (plan.steps.empty() && !block.from.empty())
        throw TranslationError("outer join with every table optional", block.from[0].pos);
    for (;;) {
        bool progress = false, remaining = false;
        for (size_t i = 0; i < block.from.size(); ++i) {
            if (done[i]) continue;
            remaining = true;
            const std::string& alias = block.from[i].alias;
            bool ready = true;
            for (const auto& d : depsOf[alias])
                if (!joined.count(d)) ready = false;
            if (!ready) continue;
            plan.steps.push_back({i, true, onOf[alias]});
            joined.insert(alias);
            done[i] = true;
            progress = true;
            break;
        }
        if (!remaining) break;
        if (!progress) {
            for (size_t i = 0; i < block.from.size(); ++i)
                if (!done[i])
                    throw TranslationError("outer joins form a cycle at table " + block.from[i].alias,
                                           block.from[i].pos);
        }
    }
    return plan;
}

}  // namespace sql::detail

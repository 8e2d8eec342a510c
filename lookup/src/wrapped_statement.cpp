/*
 * Holds an SQL statement as a list of text entries and rewrites its search and ordering parts in
 * place. wrap lays out the view's head, the caller's SQL and the view's tail, then a search marker
 * and an ordering marker, so a condition and an ordering can follow the caller's query.
 * replaceCondition swaps everything from the last search marker up to the last ordering marker,
 * and replaceOrdering swaps everything from the last ordering marker to the end. The free
 * functions build the quoted names, literals, predicates and clauses that fill those slots.
 */
#include "lookup/wrapped_statement.h"

#include <stdexcept>

#include "rtl/text.h"

namespace lookup {

WrappedStatement WrappedStatement::wrap(std::string_view callerSql, InlineView view) {
    return WrappedStatement({std::string(view.head), std::string(callerSql), std::string(view.tail),
                             std::string(kWhereMarker), std::string(kOrderByMarker)});
}

std::string WrappedStatement::text() const {
    std::string text;
    for (const std::string& entry : entries_) {
        text += entry;
        text += '\n';
    }
    return text;
}

std::optional<size_t> WrappedStatement::lastEntryWith(std::string_view marker) const {
    // The list is scanned backward, and the i-- > 0 test also ends at once on an empty list.
    for (size_t i = entries_.size(); i-- > 0;)
        if (entries_[i].find(marker) != std::string::npos) return i;
    return std::nullopt;
}

void WrappedStatement::replaceCondition(std::string condition) {
    const auto where = lastEntryWith(kWhereMarker);
    const auto orderBy = lastEntryWith(kOrderByMarker);
    // Both markers must exist with the search marker first; otherwise the call throws and leaves
    // the entries untouched.
    if (!where || !orderBy || *where > *orderBy)
        throw std::invalid_argument("The statement has no search marker before its ordering marker");
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(*where);
    const auto end = entries_.begin() + static_cast<std::ptrdiff_t>(*orderBy);
    // Erasing the range from the search marker up to the ordering marker keeps the ordering
    // marker; the new marker and condition go in just before it.
    const auto at = entries_.erase(first, end);
    entries_.insert(at, {std::string(kWhereMarker), std::move(condition)});
}

void WrappedStatement::replaceOrdering(std::string ordering) {
    if (const auto orderBy = lastEntryWith(kOrderByMarker))
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*orderBy), entries_.end());
    else
        entries_.emplace_back(kWhereMarker);
    entries_.emplace_back(kOrderByMarker);
    entries_.push_back(std::move(ordering));
}

std::string quotedIdentifier(std::string_view name) {
    // Doubling inner quotes keeps the name a single identifier: a"b becomes "a""b".
    return '"' + rtl::replaceAll(name, "\"", "\"\"") + '"';
}

std::string quotedLiteral(std::string_view value) {
    return '\'' + rtl::replaceAll(value, "'", "''") + '\'';
}

std::string orderByColumn(std::string_view columnName) { return "ORDER BY " + quotedIdentifier(columnName); }

std::string predicate(std::string_view op, std::string_view value) {
    // Example: op Iniciado with the value x'y padded by blanks yields LIKE 'x''y%' plus a trailing
    // blank; an unknown op throws std::invalid_argument.
    const std::string v = rtl::trim(value);
    if (op == "Contendo") return "LIKE " + quotedLiteral("%" + v + "%") + " ";
    if (op == "Iniciado") return "LIKE " + quotedLiteral(v + "%") + " ";
    if (op == "Finalizado") return "LIKE " + quotedLiteral("%" + v) + " ";
    for (std::string_view comparison : {"=", "<", "<=", ">", ">=", "<>"})
        if (op == comparison) return std::string(op) + " " + quotedLiteral(v) + " ";
    throw std::invalid_argument("Unknown search operator: " + std::string(op));
}

std::string searchCondition(std::string_view columnName, CaseMode mode, std::string_view op,
                            std::string_view value) {
    const std::string column = quotedIdentifier(columnName);
    switch (mode) {
        // Upper and Lower fold both the column and the value, so the match ignores case; Identical
        // compares them as they are.
        case CaseMode::Upper: return "WHERE Upper(" + column + ") " + predicate(op, rtl::upperCase(value));
        case CaseMode::Lower: return "WHERE Lower(" + column + ") " + predicate(op, rtl::lowerCase(value));
        case CaseMode::Identical: break;
    }
    return "WHERE " + column + " " + predicate(op, value);
}

}  // namespace lookup

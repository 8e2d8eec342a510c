/*
 * Builds the WordSearch value with the mode's percent signs, and rewrites a classic statement for
 * a title click by finding "where" and "order by" in a lowered copy, cutting the original text
 * there and reassembling it with the clicked column and a direction comment.
 */
#include "lookup/classic_statement.h"

#include "lookup/wrapped_statement.h"
#include "rtl/text.h"

namespace lookup {
namespace {

constexpr std::string_view kWhere = "where";
constexpr std::string_view kOrderBy = "order by";
constexpr size_t kFinalLineBreak = 2;  // CR LF

// The text from start to end, with the final line break dropped when the
// part runs to the end of the text; empty when start lies past it.
std::string part(std::string_view text, size_t start, size_t end) {
    // Empty when the condition would end before it starts, as when "order by" comes before
    // "where".
    if (start >= end || start >= text.size()) return {};
    return std::string(text.substr(start, end - start));
}

std::string tailWithoutLineBreak(std::string_view text, size_t start) {
    // A text shorter than CR LF gives end 0, so the tail is empty.
    const size_t end = text.size() >= kFinalLineBreak ? text.size() - kFinalLineBreak : 0;
    return part(text, start, end);
}

}  // namespace

std::string wordSearchValue(std::string_view text, MatchMode mode) {
    const std::string word = rtl::trim(rtl::upperCase(text));
    switch (mode) {
        case MatchMode::StartsWith: return word + "%";
        case MatchMode::EndsWith: return "%" + word;
        case MatchMode::Contents: break;
    }
    // Contents, and any value outside the enumeration, get a percent sign on both sides.
    return "%" + word + "%";
}

std::string orderedByColumnText(std::string_view text, std::string_view fieldName) {
    const std::string lower = rtl::lowerCase(text);
    const size_t where = lower.find(kWhere);
    const size_t orderBy = lower.find(kOrderBy);
    // One character after each keyword is skipped with it.
    const size_t conditionStart = where + kWhere.size() + 1;
    const size_t orderStart = orderBy + kOrderBy.size() + 1;

    std::string head;
    std::string condition;
    std::string order;
    if (where == std::string::npos && orderBy == std::string::npos) {
        head = std::string(text);
    } else if (orderBy == std::string::npos) {
        head = std::string(text.substr(0, where));
        condition = tailWithoutLineBreak(text, conditionStart);
    } else if (where == std::string::npos) {
        head = std::string(text.substr(0, orderBy));
        order = tailWithoutLineBreak(text, orderStart);
    } else {
        head = std::string(text.substr(0, where));
        condition = part(text, conditionStart, orderBy);
        order = tailWithoutLineBreak(text, orderStart);
    }

    std::string rewritten = head;
    if (!condition.empty()) rewritten += " where " + rtl::trim(condition);
    const std::string column = quotedIdentifier(fieldName);
    // Searched in the original text, case-sensitively and with the blanks, so only an ordering in
    // exactly the form this function writes counts as ascending.
    const bool ascendingNow =
        text.find(" order by " + column + std::string(kAscendingComment)) != std::string_view::npos;
    if (order != column)
        rewritten += " order by " + column + std::string(ascendingNow ? kDescendingComment : kAscendingComment);
    return rewritten;
}

}  // namespace lookup

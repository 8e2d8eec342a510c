#pragma once
// Text work of the classic lookup dialog, whose caller writes the whole
// statement itself:
//
//  - the value of the statement's text parameter WordSearch, built from what
//    the user typed and the matching mode. It is always bound, never pasted
//    into the text, so the statement text stays the same across searches;
//
//  - the rewrite of the statement's text when the user clicks a column title.
//    The text is split at its first "where" and its first "order by" (found
//    in small letters, plainly: inside a longer word or a subquery too), and
//    put together again as head, " where " and the trimmed condition, then
//    " order by ", the clicked column as a quoted identifier and a direction
//    with a comment. The comment is how the next click on the same column
//    knows to turn the direction round.
//
// Pure text, no database.
#include <string>
#include <string_view>

namespace lookup {

// How the search word must sit in the compared column.
enum class MatchMode {
    Contents,    // "Conteúdo": anywhere
    StartsWith,  // "Iniciado por"
    EndsWith,    // "Finalizado por"
};

// The search text with a-z in capitals and trimmed of blanks and control
// characters, with percent signs for the mode: "%T%", "T%" or "%T".
std::string wordSearchValue(std::string_view text, MatchMode mode);

inline constexpr std::string_view kAscendingComment = " ASC /* ORDER ASC */";
inline constexpr std::string_view kDescendingComment = " DESC /* ORDER DESC */";

// The statement text (every line followed by CR LF) rewritten to order by
// fieldName: ascending, or descending when text already orders ascending by
// that very column with the direction comment. When the text's own ordering
// is exactly the quoted column with nothing after it, no ordering is
// appended at all (the rows come back unordered).
std::string orderedByColumnText(std::string_view text, std::string_view fieldName);

}  // namespace lookup

#pragma once
// The statement a lookup or consultation window runs: the caller's SELECT,
// untouched, as an inline view, followed by two marker comments that tell
// where the window's own search condition and ordering go:
//
//   SELECT * FROM (
//   <the caller's statement, one entry whatever line breaks it holds>
//   )
//   /* Clausula WHERE */
//   WHERE <condition>          (at most one entry, only after a search)
//   /* Clausula ORDER BY */
//   ORDER BY "<column>"        (at most one entry, only after an ordering)
//
// The markers are comments, so they never change what the statement means;
// they only let the window find its own parts again. An entry is a marker
// entry when it holds the marker text anywhere (case-sensitive); when several
// do, the last one counts, so a caller's statement that happens to hold a
// marker text never confuses the window. Conditions and orderings name the
// columns by the names the caller's result reports, as quoted identifiers.
//
// Pure text work, no database: the forms that run the statement hand
// entries() to their query.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lookup {

inline constexpr std::string_view kWhereMarker = "/* Clausula WHERE */";
inline constexpr std::string_view kOrderByMarker = "/* Clausula ORDER BY */";

// The texts before and after the caller's statement.
struct InlineView {
    std::string_view head;
    std::string_view tail;
};
inline constexpr InlineView kPlainView{"SELECT * FROM (", ")"};
// The multi-select lookup names its view T.
inline constexpr InlineView kViewNamedT{"SELECT T.*  FROM (", ") T "};

class WrappedStatement {
public:
    WrappedStatement() = default;
    explicit WrappedStatement(std::vector<std::string> entries) : entries_(std::move(entries)) {}

    // The caller's statement wrapped with both markers and no condition or
    // ordering.
    static WrappedStatement wrap(std::string_view callerSql, InlineView view = kPlainView);

    const std::vector<std::string>& entries() const { return entries_; }
    // Every entry followed by a line break, as the database receives it.
    std::string text() const;

    // Position of the last entry holding marker, if any.
    std::optional<size_t> lastEntryWith(std::string_view marker) const;

    // Puts condition (a whole "WHERE ..." entry) in place of the current
    // search part: the entries from the WHERE marker up to the ORDER BY marker
    // are replaced by a new WHERE marker and the condition. The ordering part
    // stays. Throws std::invalid_argument when the statement lacks the WHERE
    // marker or the ORDER BY marker, or holds them the wrong way round.
    void replaceCondition(std::string condition);

    // Puts ordering (a whole "ORDER BY ..." entry) in place of everything from
    // the ORDER BY marker to the end; the search part stays. A text without
    // the ORDER BY marker first gets a WHERE marker, so both markers exist
    // afterwards.
    void replaceOrdering(std::string ordering);

private:
    std::vector<std::string> entries_;
};

// name between double quotes, every double quote inside it doubled.
std::string quotedIdentifier(std::string_view name);
// value between single quotes, every single quote inside it doubled.
std::string quotedLiteral(std::string_view value);

// "ORDER BY " and the quoted column name.
std::string orderByColumn(std::string_view columnName);

// How the search compares letters.
enum class CaseMode {
    Upper,      // Upper(column) against the text with a-z in capitals
    Lower,      // Lower(column) against the text with A-Z in small letters
    Identical,  // the column against the text as typed
};

// The predicate after the column expression: "LIKE '%v%' " for "Contendo",
// "LIKE 'v%' " for "Iniciado", "LIKE '%v' " for "Finalizado", and for the
// comparisons "=", "<", "<=", ">", ">=", "<>" the operator itself, a blank,
// 'v' and a blank; any other operator throws std::invalid_argument. The value
// is trimmed of blanks and control characters at both ends and written as a
// quoted literal, so whatever the user typed is compared, never run.
std::string predicate(std::string_view op, std::string_view value);

// The whole condition entry of a search: "WHERE ", the column expression for
// the case mode, a blank and the predicate of the value in that case mode.
// Only ASCII letters change case; accented letters stay as typed.
std::string searchCondition(std::string_view columnName, CaseMode mode, std::string_view op,
                            std::string_view value);

}  // namespace lookup

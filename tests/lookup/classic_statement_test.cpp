// The classic lookup's text work: the bound search value and the title-click
// rewrite of the caller's statement.
#include "lookup/classic_statement.h"

#include <gtest/gtest.h>

namespace {

using lookup::MatchMode;

TEST(WordSearchValue, CapitalsTrimmedWithThePercentSignsOfTheMode) {
    struct Case {
        const char* text;
        MatchMode mode;
        const char* value;
    };
    // The cases show the text trimmed of spaces, tabs and line breaks and put in capitals, while
    // the accented letters in the expected values stay as they are. Contents puts a percent sign
    // on both sides, StartsWith after and EndsWith before. Empty text gives "%%" or "%", and a
    // percent sign in the text is kept, so "50%" with EndsWith becomes "%50%".
    const Case cases[] = {
        {"  bucho d'água\t", MatchMode::Contents, "%BUCHO D'áGUA%"},
        {"fígado ", MatchMode::StartsWith, "FíGADO%"},
        {"\n língua", MatchMode::EndsWith, "%LíNGUA"},
        {"", MatchMode::Contents, "%%"},
        {"   ", MatchMode::StartsWith, "%"},
        {"50%", MatchMode::EndsWith, "%50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lookup::wordSearchValue(c.text, c.mode), c.value);
    }
}

TEST(OrderedByColumnText, SplitsAtTheFirstWhereAndOrderByAndTogglesTheDirection) {
    struct Case {
        const char* name;
        const char* text;  // lines each followed by CR LF
        const char* column;
        const char* rewritten;
    };
    // The cases show any earlier ordering replaced and the column name quoted with its quotes
    // doubled. A second click on the same column reads the ORDER marker comment and flips ASC to
    // DESC. For "SELECT a FROM t ORDER BY b DESC" on column A, the text before ORDER BY, "SELECT a
    // FROM t ", is kept, and the new clause adds its own leading space, which gives two spaces.
    const Case cases[] = {
        {"no clauses: the ordering goes after the final line break", "SELECT a, b\r\nFROM t\r\n", "A",
         "SELECT a, b\r\nFROM t\r\n order by \"A\" ASC /* ORDER ASC */"},
        {"where only", "SELECT a FROM t\r\nWHERE  a LIKE :WordSearch \r\n", "A",
         "SELECT a FROM t\r\n where a LIKE :WordSearch order by \"A\" ASC /* ORDER ASC */"},
        {"order by only", "SELECT a FROM t ORDER BY b DESC\r\n", "A",
         "SELECT a FROM t  order by \"A\" ASC /* ORDER ASC */"},
        {"both", "SELECT a FROM t\r\nwhere a = 1\r\norder by b\r\n", "B",
         "SELECT a FROM t\r\n where a = 1 order by \"B\" ASC /* ORDER ASC */"},
        {"second click on the same column: descending",
         "SELECT a FROM t where a = 1 order by \"B\" ASC /* ORDER ASC */\r\n", "B",
         "SELECT a FROM t  where a = 1 order by \"B\" DESC /* ORDER DESC */"},
        {"third click: ascending again", "SELECT a FROM t order by \"B\" DESC /* ORDER DESC */\r\n", "B",
         "SELECT a FROM t  order by \"B\" ASC /* ORDER ASC */"},
        {"another column starts ascending", "SELECT a FROM t order by \"B\" ASC /* ORDER ASC */\r\n", "A",
         "SELECT a FROM t  order by \"A\" ASC /* ORDER ASC */"},
        {"\"where\" inside a longer word counts", "SELECT somewhere FROM t\r\n", "SOMEWHERE",
         "SELECT some where FROM t order by \"SOMEWHERE\" ASC /* ORDER ASC */"},
        {"an ordering on this column without direction is dropped", "SELECT a FROM t order by \"A\"\r\n", "A",
         "SELECT a FROM t "},
        {"order by before where, in a subquery: the condition is lost",
         "SELECT * FROM (SELECT a FROM t ORDER BY a) WHERE a > 1\r\n", "A",
         "SELECT * FROM (SELECT a FROM t ORDER BY a)  order by \"A\" ASC /* ORDER ASC */"},
        {"a double quote in the name is doubled", "SELECT 1 \"x\"\"y\" FROM t\r\n", "x\"y",
         "SELECT 1 \"x\"\"y\" FROM t\r\n order by \"x\"\"y\" ASC /* ORDER ASC */"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE adds the case's name to any failure, so a mismatch shows which rewrite
        // broke.
        EXPECT_EQ(lookup::orderedByColumnText(c.text, c.column), c.rewritten);
    }
}

}  // namespace

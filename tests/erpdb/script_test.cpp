// Splitting Oracle-dialect scripts into statements.
#include <gtest/gtest.h>

#include "erpdb/script.h"

namespace {

std::vector<std::string> texts(const std::string& script) {
    std::vector<std::string> out;
    for (const auto& s : erpdb::splitScript(script)) out.push_back(s.text);
    return out;
}

// Outside blocks and quotes, a ';' ends a statement and is dropped. A BEGIN...END block keeps its
// inner and final semicolons and ends at a line holding '/'. Comments alone give no statement.
TEST(SplitScript, SemicolonsEndStatementsAndSlashEndsBlocks) {
    EXPECT_EQ(texts("select 1 from dual;\nselect 2\n  from dual ;\n"),
              (std::vector<std::string>{"select 1 from dual", "select 2\n  from dual "}));
    EXPECT_EQ(texts("BEGIN\n  x(1);\n  y;\nEND;\n/\nselect 3 from dual;"),
              (std::vector<std::string>{"BEGIN\n  x(1);\n  y;\nEND;", "select 3 from dual"}));
    EXPECT_EQ(texts("-- only a comment\n\n/* and another */\n"), std::vector<std::string>{});
    EXPECT_EQ(texts("select 'a;b' from dual\n/\n"), (std::vector<std::string>{"select 'a;b' from dual"}));
    // A block after comments is still a block; a ';' with nothing before it
    // is no statement.
    EXPECT_EQ(texts("-- header\n/* note */\nBEGIN\n  NULL;\nEND;\n/\n"),
              (std::vector<std::string>{"-- header\n/* note */\nBEGIN\n  NULL;\nEND;"}));
    EXPECT_EQ(texts(";\n/* x */ ;\n  -- y\n;"), std::vector<std::string>{});
    // A ';' inside a comment does not split, and the comment stays part of the statement's text.
    EXPECT_EQ(texts("/* open\nstill; */ select 1 from dual;"), (std::vector<std::string>{"/* open\nstill; */ select 1 from dual"}));
    const auto statements = erpdb::splitScript("-- header\n\nselect 1 from dual;\n");
    ASSERT_EQ(statements.size(), 1u);
    // Line numbers start at 1 and point at the statement's first line of code, here the third,
    // after the comment and the blank line.
    EXPECT_EQ(statements[0].line, 3);
}

// The first and last embedded names pin the order in which createSchema runs the scripts.
TEST(SchemaScripts, AreEmbeddedInOrder) {
    const auto& scripts = erpdb::schemaScripts();
    ASSERT_FALSE(scripts.empty());
    EXPECT_STREQ(scripts.front().name, "10_vorla.sql");
    EXPECT_STREQ(scripts.back().name, "90_views.sql");
}

}  // namespace

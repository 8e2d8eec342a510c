// The erpdb tool, run as the README's main job runs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "sample_database.h"
#include "testsupport/scratch_directory.h"

namespace {

// exitCode stays -1 when popen fails or when the tool does not end through a normal exit, such as
// being killed by a signal. Checks against 0, 1 or 2 then fail instead of passing by chance.
struct ToolRun {
    int exitCode = -1;
    std::string out;  // stdout, then stderr
};

// Runs in folder when one is given; prefix runs the tool through another
// program (setpriv).
ToolRun erpdb(const std::string& args, const std::string& folder = {}, const std::string& prefix = {}) {
    // The folder is wrapped in single quotes so a path with blanks reaches cd whole. Args go to
    // the shell as given, so callers quote SQL with double quotes and URIs with single quotes
    // themselves. The prefix sits before the tool path, so "setpriv ... -- " runs the tool. 2>&1
    // sends error messages into out, where the tests look for ORA codes.
    const std::string command = (folder.empty() ? "" : "cd '" + folder + "' && ") + prefix + std::string(ERPDB_TOOL) +
                                " " + args + " 2>&1";
    ToolRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code. WIFEXITED and WEXITSTATUS unpack it, and a
    // signal-ended run maps to -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// dir_ and db_ are built from scratch_, so scratch_ must stay declared first. Members are
// initialised in declaration order, and moving it would read a directory not yet made.
class ErpdbTool : public ::testing::Test {
protected:
    testsupport::ScratchDirectory scratch_;
    std::string dir_ = scratch_.path();
    std::string db_ = scratch_.file("plant.db");
};

TEST_F(ErpdbTool, CreateSeedExecAndQueryRoundTrip) {
    ASSERT_EQ(erpdb("create --db " + db_).exitCode, 0);
    EXPECT_NE(erpdb("create --db " + db_).exitCode, 0);  // never over an existing file
    // Three days of 100 heads each gives 3 × 100 = 300 weighings. seed prints each table with its
    // row count after a tab.
    const ToolRun seeded = erpdb("seed --db " + db_ + " --start 2024-03-04 --days 3 --heads-per-day 100 --seed 3");
    ASSERT_EQ(seeded.exitCode, 0) << seeded.out;
    EXPECT_NE(seeded.out.find("vorla_pec.carcaca_pesagem\t300"), std::string::npos) << seeded.out;

    const std::string script = dir_ + "/script.sql";
    // A PL/SQL block ends at a line holding only "/". The block sets company 2 and the select
    // reads it back through Get_Empresa, so session state carries across statements of one exec
    // run. The "\t" inside 'a\tb' is a real tab character.
    std::ofstream(script) << "-- a scratch table and a block that fills it\n"
                             "CREATE TABLE vorla.nota (id NUMBER, texto VARCHAR2(40), dia DATE);\n"
                             "BEGIN\n"
                             "  VORLA.PKG_VORLA.SET_EMPRESA(2);\n"
                             "  INSERT INTO vorla.nota VALUES (1, 'a\tb', to_date('05/03/2024'));\n"
                             "  INSERT INTO vorla.nota VALUES (2.5, NULL, NULL);\n"
                             "END;\n"
                             "/\n"
                             "select id, texto, dia, VORLA.PKG_VORLA.Get_Empresa empresa from vorla.nota order by id;\n";
    const ToolRun exec = erpdb("exec --db " + db_ + " " + script);
    EXPECT_EQ(exec.exitCode, 0) << exec.out;
    // The tab in the data is printed as backslash-t so it cannot be taken for a column separator.
    // NULL prints as nothing, 2.5 keeps its fraction, and dates print as YYYY-MM-DD HH:MM:SS.
    EXPECT_EQ(exec.out, "ID\tTEXTO\tDIA\tEMPRESA\n1\ta\\tb\t2024-03-05 00:00:00\t2\n2.5\t\t\t2\n");

    // Each -p is name=type:value. The SQL uses :DATA and :data for the DATA parameter and :LINHA
    // for linha, and the run must succeed, so bind names match regardless of case.
    const ToolRun query = erpdb("query --db " + db_ +
                            " -p DATA=date:2024-03-04 -p data_final=date:2024-03-06 -p empresa=float:1"
                            " -p linha=int:1 -p nome='text:Frigo' \"select count(*) lotes, :nome nome, :DATA dia"
                            " from vorla_pec.lote_abate l, vorla_pec.ordem_compra_gado o, vorla_pcp.linha_producao lp"
                            " where l.id_ordem_compra_gado = o.id_ordem_compra_gado"
                            " and o.id_linha_producao = lp.id_linha_producao and lp.id_linha_producao = :LINHA"
                            " and lp.codigo_empresa = :empresa and l.data between :data and :data_final\"");
    ASSERT_EQ(query.exitCode, 0) << query.out;
    EXPECT_EQ(query.out.substr(0, query.out.find('\n')), "LOTES\tNOME\tDIA");
    EXPECT_NE(query.out.find("\tFrigo\t2024-03-04 00:00:00\n"), std::string::npos) << query.out;
    EXPECT_EQ(query.out.find("\n0\t"), std::string::npos) << query.out;  // lots exist on line 1
}

TEST_F(ErpdbTool, ErrorsGiveTheDatabaseMessageAndAFailingExit) {
    ASSERT_EQ(erpdb("create --db " + db_).exitCode, 0);
    const ToolRun missing = erpdb("query --db " + db_ + " \"select * from vorla.nao_existe\"");
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_NE(missing.out.find("ORA-00942"), std::string::npos) << missing.out;

    const std::string script = dir_ + "/bad.sql";
    // The failing select is the second statement and sits on the second line. The first select's
    // output must still appear before the error.
    std::ofstream(script) << "select 1 um from dual;\nselect * from tabela_inexistente;\nselect 2 from dual;\n";
    const ToolRun exec = erpdb("exec --db " + db_ + " " + script);
    EXPECT_NE(exec.exitCode, 0);
    EXPECT_NE(exec.out.find("UM\n1\n"), std::string::npos) << exec.out;
    // The message is prefixed with ":2:" for the failing statement.
    EXPECT_NE(exec.out.find(":2: ORA-00942"), std::string::npos) << exec.out;

    // An unknown bind type is a usage error and exits with 2, unlike database errors, which exit
    // with 1.
    EXPECT_EQ(erpdb("query --db " + db_ + " -p x=money:1 \"select 1 from dual\"").exitCode, 2);

    // A failure while rows are read prints no part of the table.
    const ToolRun fetch = erpdb("query --db " + db_ +
                                " \"select to_number(c) n from (select '1' c from dual union all select 'x' c from dual)\"");
    // The first row converts, but 'x' fails on the second. Output must begin with the error, so
    // neither the header nor the row "1" may be printed before all rows have been read.
    EXPECT_EQ(fetch.exitCode, 1);
    EXPECT_EQ(fetch.out.rfind("erpdb: ORA-01722", 0), 0u) << fetch.out;
}

TEST_F(ErpdbTool, SeedRefusesValuesOutOfRange) {
    ASSERT_EQ(erpdb("create --db " + db_).exitCode, 0);
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--days -1", "--days needs a whole number from 1 to 36600"},
        {"--days 4294967297", "--days needs a whole number from 1 to 36600: 4294967297"},
        {"--heads-per-day 4294967297", "--heads-per-day needs a whole number from 1 to 100000"},
        // The sample's dates reach 10 days before the first day and 2 after
        // the last: none may fall outside 0001-01-01 to 9999-12-31.
        {"--start 9999-12-31 --days 1", "--start and --days reach past 9999-12-29"},
        {"--start 9999-12-31 --days 5", "--start and --days reach past 9999-12-29"},
        {"--days 5 --start 9999-12-26", "--start and --days reach past 9999-12-29"},
        {"--start 0001-01-01", "--start is before 0001-01-11"},
        {"--start 0001-01-10 --days 1", "--start is before 0001-01-11"},
    };
    // Limits follow from the sample's reach. The last day plus 2 must not pass 9999-12-31, so the
    // last day is at most 9999-12-29. Start 9999-12-26 with 5 days ends on the 30th and is
    // refused. The first day minus 10 must not precede 0001-01-01, so the start is at least
    // 0001-01-11. Both argument orders are checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = erpdb("seed --db " + db_ + " " + c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
    // Start 9999-12-27 with 3 days ends exactly on 9999-12-29, the latest accepted last day.
    const ToolRun last = erpdb("seed --db " + db_ + " --start 9999-12-27 --days 3 --heads-per-day 200");
    EXPECT_EQ(last.exitCode, 0) << last.out;
    const std::string first = scratch_.file("first.db");
    ASSERT_EQ(erpdb("create --db " + first).exitCode, 0);
    // 0001-01-11 is the earliest accepted start, and its first date reaches 0001-01-01 exactly.
    const ToolRun earliest = erpdb("seed --db " + first + " --start 0001-01-11 --days 2 --heads-per-day 200");
    EXPECT_EQ(earliest.exitCode, 0) << earliest.out;
    // Every date written reads back.
    const struct {
        const std::string* db;
        const char* statement;
        const char* out;
    } reads[] = {
        {&first, "select to_char(min(data_compra), 'YYYY-MM-DD') d from vorla_pec.ordem_compra_gado",
         "D\n0001-01-01\n"},
        {&db_, "select to_char(max(data_cancelamento), 'YYYY-MM-DD') d from vorla_pcp.lote_entrada",
         "D\n9999-12-28\n"},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.statement);
        // Each statement runs against the database that was seeded at the matching edge of the
        // calendar.
        const ToolRun read = erpdb("query --db " + *r.db + " \"" + r.statement + "\"");
        EXPECT_EQ(read.exitCode, 0);
        EXPECT_EQ(read.out, r.out);
    }
}

// As root the permission bits do not stop a write: the tool then runs as the
// unprivileged user "nobody", for whom they do.
TEST_F(ErpdbTool, AReadOnlyFileIsReadAndAWriteSaysWhyItFails) {
    ASSERT_EQ(erpdb("create --db " + db_).exitCode, 0);
    // 0444 removes every write bit from the file, so opening it to write has to fail for a user
    // without root's override.
    ASSERT_EQ(::chmod(db_.c_str(), 0444), 0);
    std::string prefix;
    if (::geteuid() == 0) {
        // The scratch folder is opened up so that "nobody" can reach the database file inside it.
        ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
        prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups -- ";
    }
    const ToolRun read = erpdb("query --db " + db_ + " \"select count(*) n from vorla_pcp.familia\"", {}, prefix);
    EXPECT_EQ(read.exitCode, 0) << read.out;
    // The table is empty in a freshly created database, so the count reads 0.
    EXPECT_EQ(read.out, "N\n0\n");
    const ToolRun write =
        erpdb("query --db " + db_ + " \"insert into vorla_pcp.familia (id_familia, descricao) values (1, 'X')\"",
              {}, prefix);
    // A write refused because of the file's permissions is a database error and exits with 1. The
    // message names the file.
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_NE(write.out.find("ORA-16000: database open for read-only access: the file " + db_ +
                             " can only be read, and this statement writes to it"),
              std::string::npos)
        << write.out;
}

TEST_F(ErpdbTool, HelpUserAndBinds) {
    for (const char* help : {"--help", "-h", "query --help"}) {
        SCOPED_TRACE(help);
        const ToolRun run = erpdb(help);
        EXPECT_EQ(run.exitCode, 0);
        // rfind with position 0 is a starts-with check: help text must open with "usage:".
        EXPECT_EQ(run.out.rfind("usage:\n", 0), 0u) << run.out;
    }
    ASSERT_EQ(erpdb("create --db " + db_).exitCode, 0);
    EXPECT_EQ(erpdb("query --db " + db_ + " \"select user u from dual\"").out, "U\nVORLA\n");
    // The default session user is VORLA. A name given with --user comes back upper-cased.
    EXPECT_EQ(erpdb("query --db " + db_ + " --user maria \"select user u from dual\"").out, "U\nMARIA\n");

    const std::string script = dir_ + "/binds.sql";
    std::ofstream(script) << "select :n * 2 dobro, user u from dual;\n";
    // exec takes --user and -p like query does: 21 × 2 = 42.
    const ToolRun exec = erpdb("exec --db " + db_ + " --user joao -p n=int:21 " + script);
    EXPECT_EQ(exec.exitCode, 0) << exec.out;
    EXPECT_EQ(exec.out, "DOBRO\tU\n42\tJOAO\n");

    // Averages print as every other number does.
    const ToolRun avg = erpdb("query --db " + db_ +
                              " \"select avg(x) a from (select 0.1 x from dual union all select 0.2 x from dual)\"");
    // The average of 0.1 and 0.2 must print as 0.15, not the longer binary-float expansion that
    // (0.1 + 0.2) / 2 gives.
    EXPECT_EQ(avg.out, "A\n0.15\n");
}

TEST_F(ErpdbTool, ADatabaseNameIsAFileAndAScriptMustBeReadable) {
    // A name that reads as an SQLite URI is a file of that name, created whole.
    const std::string uri = "file:s.db?mode=memory";
    // Run inside dir_ so the relative name is created there, where the listing below looks for it.
    const ToolRun created = erpdb("create --db '" + uri + "'", dir_);
    ASSERT_EQ(created.exitCode, 0) << created.out;
    const ToolRun count = erpdb("query --db '" + uri + "' \"select count(*) n from vorla_fis.empresa\"", dir_);
    EXPECT_EQ(count.exitCode, 0) << count.out;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename());
    // Exactly one entry must be left: the file named by the URI text, with no journal file beside
    // it.
    EXPECT_EQ(names, std::vector<std::string>{uri}) << "the file itself, and nothing left beside it";

    // create makes a new file only: a FIFO stays one.
    const std::string pipe = dir_ + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const ToolRun fifo = erpdb("create --db " + pipe);
    // create refuses an existing FIFO with exit 1 instead of writing into it or replacing it.
    EXPECT_EQ(fifo.exitCode, 1);
    EXPECT_NE(fifo.out.find("Cannot write " + pipe + ": it is a FIFO"), std::string::npos) << fifo.out;
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    // A folder given as the script is an error, not an empty script.
    const ToolRun folder = erpdb("exec --db '" + uri + "' " + dir_, dir_);
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.out.find("erpdb: cannot read " + dir_ + ": it is a folder"), std::string::npos) << folder.out;
}

}  // namespace

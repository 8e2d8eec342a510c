// 100,000 rows (a whole number, a real, a short text) read to the end through
// a cursor: the embedded driver on an SQLite file, the same file through
// SQLite's ODBC driver, and the same rows from a PostgreSQL server through
// psqlodbc (when the server binaries are there). Counters: rows per second
// and the growth of resident memory while reading.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "db/driver.h"
#include "testsupport/odbc_sandbox.h"
#include "testsupport/postgres_server.h"

namespace {

// kRows is both the number of rows generated in each database and the number fetchAll insists on
// reading back; any other count marks the run as an error.
constexpr int kRows = 100000;
constexpr const char* kSelect = "SELECT id, half, label FROM fetch_rows";

// Parses a line such as "VmRSS:   51234 kB": substr(6) leaves "   51234 kB", and stol skips the
// spaces and stops at " kB", giving 51234. Without the line it returns 0, so the growth counter
// then reads 0.
long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct Setup {
    std::string folder;
    std::string sqliteFile;
    std::unique_ptr<testsupport::PostgresServer> postgres;

    Setup() {
        // mkdtemp replaces the trailing XXXXXX inside the array itself, so dir then holds the name
        // of the folder it created.
        char dir[] = "/tmp/offal-bench-XXXXXX";
        if (!::mkdtemp(dir)) throw std::runtime_error("mkdtemp");
        folder = dir;
        sqliteFile = folder + "/fetch.db";
        sqlite3* db = nullptr;
        sqlite3_open(sqliteFile.c_str(), &db);
        // One script creates the table and fills it through a recursive CTE counting n from 1 to
        // kRows; row n is (n, n * 0.5, 'row n'), e.g. (3, 1.5, 'row 3').
        const std::string fill =
            "CREATE TABLE fetch_rows (id INTEGER, half REAL, label VARCHAR(20));"
            "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < " + std::to_string(kRows) +
            ") INSERT INTO fetch_rows SELECT n, n * 0.5, 'row ' || n FROM g;";
        sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);

        std::vector<testsupport::DataSource> sources{
            {"bench_sqlite", testsupport::odbcDriverLibrary("libsqlite3odbc.so"), {{"Database", sqliteFile}}}};
        // The PostgreSQL data source is added only when server binaries are found; otherwise
        // postgres stays null and BM_FetchOdbcPostgres skips.
        if (const std::string binaries = testsupport::PostgresServer::binaryDirectory(); !binaries.empty()) {
            postgres = std::make_unique<testsupport::PostgresServer>(binaries);
            // With UseDeclareFetch set, psqlodbc reads the result through a server cursor, Fetch
            // rows (here 1000) at a time, rather than all at once, which bears on the memory
            // counter.
            sources.push_back({"bench_pg",
                               testsupport::odbcDriverLibrary("psqlodbcw.so"),
                               {{"Servername", postgres->socketDirectory()},
                                {"Port", std::to_string(postgres->port())},
                                {"Database", testsupport::PostgresServer::kDatabase},
                                {"UseDeclareFetch", "1"},
                                {"Fetch", "1000"}}});
        }
        testsupport::useOdbcDataSources(folder, sources);
        // The server table is filled through the bench_pg DSN, so this must come after
        // useOdbcDataSources has set that name up; generate_series yields the same rows as the
        // SQLite file.
        if (postgres) {
            auto pg = db::openConnection("odbc:DSN=bench_pg;UID=postgres");
            pg->execute("CREATE TABLE fetch_rows (id integer, half double precision, label varchar(20))", {});
            pg->execute("INSERT INTO fetch_rows SELECT g, g * 0.5, 'row ' || g FROM generate_series(1, " +
                            std::to_string(kRows) + ") AS g",
                        {});
        }
    }
    // rmdir only removes an empty folder, so the database file and both ini files are removed
    // first.
    ~Setup() {
        postgres.reset();
        std::remove(sqliteFile.c_str());
        std::remove((folder + "/odbc.ini").c_str());
        std::remove((folder + "/odbcinst.ini").c_str());
        ::rmdir(folder.c_str());
    }
};

// Built on the first call and destroyed at program exit, so the data is made once for every
// benchmark that calls it.
Setup& setup() {
    static Setup s;
    return s;
}

void fetchAll(benchmark::State& state, const std::string& connectionString) {
    // One connection serves all iterations; each iteration runs the select again on it.
    auto connection = db::openConnection(connectionString);
    long growth = 0;
    for (auto _ : state) {
        auto cursor = connection->execute(kSelect, {});
        // Sampled after execute, so the growth covers reading the rows, not running the statement.
        const long before = residentKb();
        int64_t rows = 0, sum = 0;
        while (cursor->next()) {
            ++rows;
            sum += cursor->value(0).toInt64();
            benchmark::DoNotOptimize(cursor->value(1));
            benchmark::DoNotOptimize(cursor->value(2));
        }
        // Keeps the largest growth seen over all iterations.
        growth = std::max(growth, residentKb() - before);
        if (rows != kRows) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(sum);
    }
    // kIsRate divides the total by the measured time: 3 iterations taking 0.15 s in all give
    // 300,000 / 0.15 = 2,000,000 rows/s.
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.counters["rss_growth_kB"] = static_cast<double>(growth);
}

void BM_FetchEmbedded(benchmark::State& state) {
    fetchAll(state, "sqlite:" + setup().sqliteFile + ";server_library=none");
}
void BM_FetchOdbcSqlite(benchmark::State& state) { fetchAll(state, "odbc:DSN=bench_sqlite"); }
void BM_FetchOdbcPostgres(benchmark::State& state) {
    if (!setup().postgres) {
        state.SkipWithError("PostgreSQL server binaries not found");
        // Once the error is set, this loop runs no iterations.
        for (auto _ : state) {
        }
        return;
    }
    fetchAll(state, "odbc:DSN=bench_pg;UID=postgres");
}

BENCHMARK(BM_FetchEmbedded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchOdbcSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchOdbcPostgres)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

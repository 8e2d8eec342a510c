#pragma once
// Writing rows of the sample: a prepared INSERT per table and a small
// deterministic random source.
#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace erpdb::sample {

using Value = std::variant<std::nullptr_t, long long, double, std::string>;

class TableWriter {
public:
    // Oracle table name ("vorla_pcp.grupo") and its columns, in the order
    // insert() takes the values.
    TableWriter(sqlite3* db, const std::string& table, std::vector<std::string> columns);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    void insert(std::initializer_list<Value> values);
    long rows() const { return rows_; }
    const std::string& table() const { return table_; }

private:
    sqlite3* db_;
    std::string table_;
    size_t columns_;
    sqlite3_stmt* stmt_ = nullptr;
    long rows_ = 0;
};

// mt19937_64 with the conversions done here, so the sample does not depend on
// how a standard library implements its distributions.
class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    double uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }  // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int between(int lo, int hi) {  // inclusive
        return lo + static_cast<int>(engine_() % static_cast<uint64_t>(hi - lo + 1));
    }
    bool chance(double p) { return uniform() < p; }
    // Roughly normal: the sum of four uniforms, scaled.
    double around(double mean, double spread) {
        double s = 0;
        for (int i = 0; i < 4; ++i) s += uniform();
        return mean + (s - 2.0) * spread;
    }

private:
    std::mt19937_64 engine_;
};

// Rounded to the given decimals, as NUMBER(p,s) columns keep them.
double rounded(double value, int decimals);

}  // namespace erpdb::sample

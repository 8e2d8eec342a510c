#include "oracle_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "rtl/c_number.h"
#include "rtl/datetime.h"

namespace sqltest {
namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

double day(int y, int m, int d) { return rtl::encodeDate(y, m, d).days; }

double testNow() { return day(2026, 12, 16) + 10.5 / 24.0; }

std::vector<std::string> Result::project(const std::vector<std::string>& columns) const {
    std::vector<size_t> index;
    for (const auto& c : columns) {
        size_t i = 0;
        while (i < names.size() && names[i] != c) ++i;
        if (i == names.size()) throw std::runtime_error("no column " + c);
        index.push_back(i);
    }
    std::vector<std::string> out;
    for (const auto& row : rows) {
        std::vector<std::string> values;
        size_t start = 0;
        for (size_t bar; (bar = row.find('|', start)) != std::string::npos; start = bar + 1)
            values.push_back(row.substr(start, bar - start));
        values.push_back(row.substr(start));
        std::string projected;
        for (size_t k = 0; k < index.size(); ++k) projected += (k ? "|" : "") + values.at(index[k]);
        out.push_back(projected);
    }
    return out;
}

OracleDb::OracleDb(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open database");
    session.clock = [] { return rtl::DateTime(testNow()); };
    session.userName = "VORLA_TESTE";
    try {
        sql::installOracleRuntime(db, session);
        sql::prepareConnection(db);
        translator.catalog().loadFrom(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
}

OracleDb::~OracleDb() { sqlite3_close(db); }

Result OracleDb::run(const std::string& oracle, const Binds& binds) {
    std::map<std::string, Bind> byName;
    sql::BindTypes types;
    for (const auto& [name, value] : binds) {
        byName[upper(name)] = value;
        if (value.kind == Bind::Date) types[upper(name)] = sql::ColumnType::Date;
        if (numberBinds.count(upper(name))) types[upper(name)] = sql::ColumnType::Number;
    }
    auto translation = translator.translate(oracle, types);
    Result result;
    for (const sql::Statement& st : translation->statements) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, st.sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + st.sql);
        for (size_t i = 0; i < st.paramNames.size(); ++i) {
            auto it = byName.find(st.paramNames[i]);
            if (it == byName.end()) {
                sqlite3_finalize(stmt);
                throw std::runtime_error("no value for :" + st.paramNames[i]);
            }
            int index = static_cast<int>(i + 1);
            const Bind& b = it->second;
            switch (b.kind) {
            case Bind::Null: sqlite3_bind_null(stmt, index); break;
            case Bind::Number:
            case Bind::Date: sqlite3_bind_double(stmt, index, b.number); break;
            case Bind::Text: sqlite3_bind_text(stmt, index, b.text.c_str(), -1, SQLITE_TRANSIENT); break;
            }
        }
        Result current;
        for (const auto& c : st.columns) {
            current.names.push_back(c.name);
            current.types.push_back(c.type);
        }
        auto isDateColumn = [&](int c) {
            if (static_cast<size_t>(c) >= st.columns.size()) return false;
            const sql::ResultColumn& col = st.columns[static_cast<size_t>(c)];
            auto bound = byName.find(col.bindName);
            return col.type == sql::ColumnType::Date || (bound != byName.end() && bound->second.kind == Bind::Date);
        };
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c) row += "|";
                bool isDate = isDateColumn(c);
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL: row += "NULL"; break;
                case SQLITE_INTEGER:
                case SQLITE_FLOAT: {
                    double v = sqlite3_column_double(stmt, c);
                    if (isDate) {
                        row += sql::formatOracleDate(v, v == std::floor(v) ? "DD/MM/YYYY" : "DD/MM/YYYY HH24:MI:SS",
                                                     session);
                    } else {
                        row += rtl::cNumberText(v, std::chars_format::general, 10);
                    }
                    break;
                }
                default: row += reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                }
            }
            current.rows.push_back(row);
        }
        std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        if (!error.empty()) throw std::runtime_error(error);
        if (st.returnsRows) result = std::move(current);
    }
    return result;
}

void expectSameResults(OracleDb& mine, OracleDb& theirs, const std::string& oracle,
                       const std::vector<const Binds*>& bindSets) {
    for (const Binds* binds : bindSets) {
        const Result ours = mine.run(oracle, *binds);
        const Result other = theirs.run(oracle, *binds);
        EXPECT_EQ(ours.names, other.names);
        EXPECT_EQ(ours.types, other.types);
        EXPECT_EQ(ours.rows, other.rows);
    }
}

void runQueryCases(OracleDb& db, const std::vector<QueryCase>& cases) {
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.oracle);
        try {
            EXPECT_EQ(db.rows(c.oracle, c.binds), c.expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace sqltest

#pragma once
// The rows of an executed statement. Ordinary results are fetched in blocks
// of rows into column arrays (as many rows as fit a fixed buffer budget), so
// memory stays flat however many rows come. A result with a long column
// (long text, binary, or a text wider than the bound limit) is read one row
// at a time with every value read whole, in pieces, so no text is cut.
#include <memory>
#include <vector>

#include "db/driver.h"
#include "odbc_api.h"
#include "odbc_params.h"

namespace db::odbc {

// Buffer budget of one block of rows, and its bounds in rows.
inline constexpr size_t kBlockBytes = 1 << 20;
inline constexpr size_t kMaxBlockRows = 1024;
// Texts up to this many characters are bound in blocks; wider ones are long.
inline constexpr SQLULEN kMaxBoundTextChars = 4000;

class OdbcCursor : public Cursor {
public:
    // Takes the executed statement (with columns) and the parameters it ran with.
    OdbcCursor(std::unique_ptr<Handle> statement, std::unique_ptr<ParameterBinding> binding);
    ~OdbcCursor() override;

    int columnCount() const override { return static_cast<int>(columns_.size()); }
    std::string columnName(int column) const override;
    ColumnKind columnKind(int column) const override;
    bool next() override;
    rtl::Variant value(int column) const override;

private:
    enum class Fetch { Whole, Real, Decimal, Timestamp, Text, Long, Binary };
    struct Column {
        std::string name;
        Fetch fetch = Fetch::Text;
        SQLSMALLINT cType = SQL_C_WCHAR;
        size_t elementBytes = 0;  // bound columns: bytes of one row's buffer
        std::vector<unsigned char> data;
        std::vector<SQLLEN> indicators;
    };

    // How the values of a column of this SQL type and size are read; the
    // bytes of one row's buffer, 0 for a column never bound.
    struct Reading {
        Fetch fetch;
        SQLSMALLINT cType;
        size_t elementBytes;
    };
    static Reading readingFor(SQLSMALLINT type, SQLULEN size);
    void describe();
    void bindBlock();
    rtl::Variant boundValue(const Column& column) const;
    static rtl::Variant convert(const Column& column, const unsigned char* at, SQLLEN indicator);
    rtl::Variant readWhole(SQLUSMALLINT position, const Column& column);

    std::unique_ptr<Handle> statement_;
    std::unique_ptr<ParameterBinding> binding_;
    std::vector<Column> columns_;
    bool rowByRow_ = false;
    size_t blockRows_ = 1;
    SQLULEN fetched_ = 0;
    size_t position_ = 0;
    std::vector<rtl::Variant> row_;  // the current row when read row by row
    std::vector<char16_t> piece_;    // one piece of a long value
};

// A statement without rows.
class NoRowsCursor : public Cursor {
public:
    int columnCount() const override { return 0; }
    std::string columnName(int) const override { return {}; }
    ColumnKind columnKind(int) const override { return ColumnKind::Unknown; }
    bool next() override { return false; }
    rtl::Variant value(int) const override { return rtl::Variant::null(); }
};

}  // namespace db::odbc

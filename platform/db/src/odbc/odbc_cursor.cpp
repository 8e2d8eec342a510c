/*
 * Implements OdbcCursor. The constructor describes each result column and maps its SQL type to a
 * way of reading it. If no column is long or binary, it binds every column into per-column arrays
 * and fetches blocks of rows; otherwise it binds nothing and reads each row whole with SQLGetData.
 * next() steps through the current block before calling SQLFetch again. value() converts the bound
 * bytes at position_, or returns the row already read.
 */
#include "odbc_cursor.h"

#include <algorithm>
#include <cstring>

#include "db/database_error.h"
#include "odbc_text.h"
#include "odbc_values.h"

namespace db::odbc {
namespace {

constexpr size_t kDecimalBytes = 128;         // 38 digits, sign, point, exponent and room
// readWhole reads every fixed-size value into a stack buffer of kDecimalBytes, so that buffer must
// hold the largest of them.
static_assert(kDecimalBytes >= sizeof(SQL_TIMESTAMP_STRUCT) && kDecimalBytes >= sizeof(SQLBIGINT));
// 32K UTF-16 units make 64 KiB per SQLGetData call.
constexpr size_t kPieceUnits = 32 * 1024;     // one SQLGetData piece of a long value
constexpr SQLSMALLINT kMaxNameUnits = 512;

}  // namespace

OdbcCursor::OdbcCursor(std::unique_ptr<Handle> statement, std::unique_ptr<ParameterBinding> binding)
    : statement_(std::move(statement)), binding_(std::move(binding)) {
    describe();
    // One long or binary column is enough to read the whole result row by row, and then no column
    // is bound.
    rowByRow_ = std::any_of(columns_.begin(), columns_.end(),
                            [](const Column& c) { return c.fetch == Fetch::Long || c.fetch == Fetch::Binary; });
    if (!rowByRow_) bindBlock();
}

// Unchecked, because check() may throw, and a throw from this implicitly noexcept destructor would
// end the program.
OdbcCursor::~OdbcCursor() { SQLCloseCursor(statement_->get()); }

void OdbcCursor::describe() {
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(statement_->get(), &count), *statement_, "count the result's columns");
    for (SQLUSMALLINT c = 1; c <= count; ++c) {
        SQLWCHAR name[kMaxNameUnits] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(SQLDescribeColW(statement_->get(), c, name, kMaxNameUnits, &nameLength, &type, &size, &digits,
                              &nullable),
              *statement_, "describe a result column");
        Column column;
        // nameLength gives the full name even when the buffer cut it, so the view is clamped to
        // the units actually written: a 600-unit name gives 511.
        const auto units = std::min<size_t>(static_cast<size_t>(nameLength), kMaxNameUnits - 1);
        column.name = fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(name), units));
        const Reading reading = readingFor(type, size);
        column.fetch = reading.fetch;
        column.cType = reading.cType;
        column.elementBytes = reading.elementBytes;
        columns_.push_back(std::move(column));
    }
}

OdbcCursor::Reading OdbcCursor::readingFor(SQLSMALLINT type, SQLULEN size) {
    switch (type) {
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        // Every integer width, BIT included, is read as a signed 64-bit value.
        case SQL_BIGINT: return {Fetch::Whole, SQL_C_SBIGINT, sizeof(SQLBIGINT)};
        case SQL_REAL: return {Fetch::Real, SQL_C_DOUBLE, sizeof(double)};
        // Some drivers describe Oracle's NUMBER without precision as a
        // float or double: read as text, its digits all stay.
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_DECIMAL:
        case SQL_NUMERIC: return {Fetch::Decimal, SQL_C_CHAR, kDecimalBytes};
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIMESTAMP:
        case SQL_TYPE_TIME:
        case SQL_DATE:
        case SQL_TIMESTAMP: return {Fetch::Timestamp, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT)};
        case SQL_BINARY:
        case SQL_VARBINARY:
        // Binary columns get 0 bytes because they are never bound; they force row-by-row reading.
        case SQL_LONGVARBINARY: return {Fetch::Binary, SQL_C_BINARY, 0};
        // A VARCHAR(10) is bound with (2*10+1)*2 = 42 bytes a row; a size of 0 or above
        // kMaxBoundTextChars falls through to Long.
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_GUID:
            // A character may take two UTF-16 units; one more for the terminator.
            if (size > 0 && size <= kMaxBoundTextChars)
                return {Fetch::Text, SQL_C_WCHAR, (2 * size + 1) * sizeof(char16_t)};
            break;
        default: break;
    }
    return {Fetch::Long, SQL_C_WCHAR, 0};
}

void OdbcCursor::bindBlock() {
    size_t rowBytes = 0;
    // Each row costs its value bytes plus one SQLLEN indicator per column. Example with an 8-byte
    // SQLLEN: columns of 8, 8 and 42 bytes cost 82 bytes a row, and 1 MiB / 82 = 12787 is clamped
    // to 1024 rows. A row wider than the budget still gets one row, and max(...,1) avoids dividing
    // by zero.
    for (const Column& c : columns_) rowBytes += c.elementBytes + sizeof(SQLLEN);
    blockRows_ = std::clamp<size_t>(kBlockBytes / std::max<size_t>(rowBytes, 1), 1, kMaxBlockRows);
    SQLHSTMT s = statement_->get();
    // Column-wise binding matches the buffers below: each column has its own array of blockRows_
    // elements.
    check(SQLSetStmtAttr(s, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0),
          *statement_, "bind rows by column");
    check(SQLSetStmtAttr(s, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(blockRows_), 0), *statement_,
          "set the rows of a block");
    // A driver may offer fewer rows per block than asked for.
    SQLULEN granted = blockRows_;
    // If the query fails or reports nonsense, the requested size stays.
    if (SQL_SUCCEEDED(SQLGetStmtAttr(s, SQL_ATTR_ROW_ARRAY_SIZE, &granted, 0, nullptr)) && granted >= 1 &&
        granted < blockRows_)
        blockRows_ = granted;
    // The driver writes the number of rows of each SQLFetch into the member fetched_.
    check(SQLSetStmtAttr(s, SQL_ATTR_ROWS_FETCHED_PTR, &fetched_, 0), *statement_, "count fetched rows");
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column& c = columns_[i];
        // Buffers are sized only once blockRows_ is final. SQLBindCol keeps their addresses, so
        // they must not be resized afterwards.
        c.data.assign(c.elementBytes * blockRows_, 0);
        c.indicators.assign(blockRows_, 0);
        check(SQLBindCol(s, static_cast<SQLUSMALLINT>(i + 1), c.cType, c.data.data(),
                         static_cast<SQLLEN>(c.elementBytes), c.indicators.data()),
              *statement_, "bind a result column");
    }
}

std::string OdbcCursor::columnName(int column) const { return columns_.at(static_cast<size_t>(column)).name; }

ColumnKind OdbcCursor::columnKind(int column) const {
    switch (columns_.at(static_cast<size_t>(column)).fetch) {
        case Fetch::Whole:
        case Fetch::Real:
        case Fetch::Decimal: return ColumnKind::Number;
        case Fetch::Timestamp: return ColumnKind::Date;
        case Fetch::Text:
        case Fetch::Long: return ColumnKind::Text;
        case Fetch::Binary: break;
    }
    return ColumnKind::Unknown;
}

bool OdbcCursor::next() {
    // Rows left in the block are served without a driver call. Example: with fetched_ 3, next()
    // serves rows 0, 1 and 2, then fetches again.
    if (!rowByRow_ && position_ + 1 < fetched_) {
        ++position_;
        return true;
    }
    const SQLRETURN rc = SQLFetch(statement_->get());
    if (rc == SQL_NO_DATA) {
        // Resetting fetched_ keeps a later call from serving rows of the last block.
        fetched_ = 0;
        return false;
    }
    check(rc, *statement_, "fetch rows");
    position_ = 0;
    if (rowByRow_) {
        // Read in column order: drivers need no more than that of SQLGetData.
        row_.clear();
        for (size_t i = 0; i < columns_.size(); ++i)
            row_.push_back(readWhole(static_cast<SQLUSMALLINT>(i + 1), columns_[i]));
        return true;
    }
    // A block fetch that brings no rows ends the result.
    return fetched_ > 0;
}

rtl::Variant OdbcCursor::value(int column) const {
    if (rowByRow_) return row_.at(static_cast<size_t>(column));
    return boundValue(columns_.at(static_cast<size_t>(column)));
}

rtl::Variant OdbcCursor::boundValue(const Column& c) const {
    // position_ picks the element within the block, at byte offset position_ * elementBytes of the
    // column's array.
    return convert(c, c.data.data() + position_ * c.elementBytes, c.indicators[position_]);
}

rtl::Variant OdbcCursor::convert(const Column& c, const unsigned char* at, SQLLEN indicator) {
    if (indicator == SQL_NULL_DATA) return rtl::Variant::null();
    switch (c.fetch) {
        case Fetch::Whole: {
            SQLBIGINT n = 0;
            std::memcpy(&n, at, sizeof n);
            return rtl::Variant::int64(n);
        }
        case Fetch::Real: {
            double d = 0;
            std::memcpy(&d, at, sizeof d);
            return rtl::Variant(d);
        }
        case Fetch::Decimal:
            // The indicator is the text's length in bytes without the terminator; 128 or more
            // would mean the number was cut, so it is refused instead of read short.
            if (indicator < 0 || static_cast<size_t>(indicator) >= kDecimalBytes)
                throw EDatabaseError(0, "The number of column " + c.name + " is longer than a number can be");
            return numberFromText(std::string_view(reinterpret_cast<const char*>(at), static_cast<size_t>(indicator)));
        case Fetch::Timestamp: {
            SQL_TIMESTAMP_STRUCT t{};
            std::memcpy(&t, at, sizeof t);
            return dateTimeFrom(t);
        }
        case Fetch::Text: {
            // A negative indicator such as SQL_NO_TOTAL fails, as does one whose text and
            // terminator do not fit. Example: a 42-byte buffer accepts up to 40 bytes, i.e. 20
            // units.
            if (indicator < 0 || static_cast<size_t>(indicator) + sizeof(char16_t) > c.elementBytes)
                throw EDatabaseError(0, "The text of column " + c.name + " is longer than the driver described it");
            std::u16string units(static_cast<size_t>(indicator) / sizeof(char16_t), u'\0');
            std::memcpy(units.data(), at, units.size() * sizeof(char16_t));
            if (units.empty()) return rtl::Variant::null();  // Oracle's empty text is null
            return rtl::Variant(fromUtf16(units));
        }
        case Fetch::Long:
        // These kinds are never bound, so there are no bytes to convert.
        case Fetch::Binary: break;
    }
    return rtl::Variant::null();
}

rtl::Variant OdbcCursor::readWhole(SQLUSMALLINT position, const Column& c) {
    SQLHSTMT s = statement_->get();
    // Text columns also take the piece path when reading row by row, so their values are never
    // cut.
    if (c.fetch != Fetch::Long && c.fetch != Fetch::Text && c.fetch != Fetch::Binary) {
        unsigned char buffer[kDecimalBytes] = {};  // holds any fixed-size value
        SQLLEN indicator = 0;
        check(SQLGetData(s, position, c.cType, buffer, static_cast<SQLLEN>(c.elementBytes), &indicator), *statement_,
              "read a value");
        return convert(c, buffer, indicator);
    }
    // Long values in pieces until the driver has given all of it.
    const bool binary = c.fetch == Fetch::Binary;
    // The piece buffer is allocated once and reused for every long value of the cursor.
    if (piece_.empty()) piece_.resize(kPieceUnits);
    std::vector<char16_t>& piece = piece_;
    const SQLLEN pieceBytes = static_cast<SQLLEN>(piece.size() * sizeof(char16_t));
    std::u16string text;
    std::string bytes;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(s, position, binary ? SQL_C_BINARY : SQL_C_WCHAR, piece.data(), pieceBytes, &indicator);
        if (rc == SQL_NO_DATA) break;
        check(rc, *statement_, "read a long value");
        if (indicator == SQL_NULL_DATA) return rtl::Variant::null();
        // A piece that did not hold the rest is full (less the terminator of a text).
        const bool partial = indicator == SQL_NO_TOTAL || indicator > pieceBytes - (binary ? 0 : 2);
        const size_t got = partial ? static_cast<size_t>(pieceBytes) - (binary ? 0 : 2)
                                   : static_cast<size_t>(indicator);
        if (binary) bytes.append(reinterpret_cast<const char*>(piece.data()), got);
        else text.append(piece.data(), got / sizeof(char16_t));
        // SQL_SUCCESS marks the last piece; SQL_SUCCESS_WITH_INFO means more remains.
        if (rc == SQL_SUCCESS) break;
    }
    // Empty text or data becomes null, as bound empty texts do in convert.
    if (binary) return bytes.empty() ? rtl::Variant::null() : rtl::Variant(std::move(bytes));
    if (text.empty()) return rtl::Variant::null();
    return rtl::Variant(fromUtf16(text));
}

}  // namespace db::odbc

#pragma once
// The CSV route: a JSON field list names the columns; each row of the data
// set, from its current row to its end, becomes one line.
//
// File format, relied on by the programs that read these files: UTF-8 with a
// byte order mark; every value followed by ";" (the last one too); every line
// followed by CR LF (the last one too); values not quoted, with every ";"
// removed and nothing else changed (a line break inside a value stays).
//
// The field list is outside input: it is checked for size and shape before
// anything is written.
#include <QJsonArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Query;
}

namespace forms {

// Limits of a field list.
inline constexpr size_t kMaxCsvFieldListBytes = 1 << 20;
inline constexpr int kMaxCsvColumns = 16384;

// One output column: a field of the data set and its title.
struct CsvColumn {
    int field;
    std::string descricao;
};

// The field list as a JSON array of objects. Throws rtl::Exception naming
// what is wrong and where.
QJsonArray parseCsvFieldList(std::string_view json);

// The output columns: for each element in order, the first field of the data
// set whose name equals its "campo" (exactly, letter case included) with the
// element's "descricao"; an element naming no field gives no column, and its
// "descricao" is not read. A member that is read and missing throws
// rtl::Exception "Value 'campo' not found" (or 'descricao').
std::vector<CsvColumn> csvColumnsOf(const QJsonArray& fieldList, db::Query& dataSet);

// Writes the file. The target is replaced only once the file is complete.
// Throws rtl::Exception on a write failure; the query is left after its
// last row.
void writeCsv(db::Query& dataSet, const std::vector<CsvColumn>& columns, const QString& path);

}  // namespace forms

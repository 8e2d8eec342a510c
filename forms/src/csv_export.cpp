/*
 * Writes a query's rows to a semicolon-separated file whose columns a JSON list chooses.
 * parseCsvFieldList checks the list's size and shape, and csvColumnsOf maps its elements to field
 * indexes and headings. writeCsv then writes the heading line and every row from the query's
 * current position to its end into a temporary file, and commits the replacement of the target
 * only after that file closed without error.
 */
#include "forms/csv_export.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>

#include "db/query.h"
#include "rtl/exceptions.h"
#include "rtl/file_replacement.h"

namespace forms {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";

// A missing member and a member that is not text both raise an exception that names the member;
// numbers and nulls are not converted.
std::string memberText(const QJsonObject& element, const char* name) {
    const QJsonValue value = element.value(QLatin1String(name));
    if (value.isUndefined()) throw rtl::Exception(std::string("Value '") + name + "' not found");
    if (!value.isString()) throw rtl::Exception(std::string("Value '") + name + "' is not a text");
    return value.toString().toStdString();
}

// Semicolons inside a value are dropped, not quoted, and each value is followed by one, so every
// line ends in a semicolon: the values A;B and 7 give AB;7;.
void appendValue(std::string& line, std::string_view text) {
    for (const char c : text)
        if (c != ';') line += c;
    line += ';';
}

}  // namespace

QJsonArray parseCsvFieldList(std::string_view json) {
    // The byte limit is checked before parsing, and the element count and each element's type
    // after it; the members themselves are checked only by csvColumnsOf.
    if (json.size() > kMaxCsvFieldListBytes)
        throw rtl::Exception("Lista de campos JSON maior que " + std::to_string(kMaxCsvFieldListBytes) + " bytes");
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
    if (error.error != QJsonParseError::NoError)
        throw rtl::Exception("Lista de campos JSON inválida na posição " + std::to_string(error.offset) + ": " +
                             error.errorString().toStdString());
    if (!document.isArray()) throw rtl::Exception("Lista de campos JSON não é um array");
    const QJsonArray list = document.array();
    if (list.size() > kMaxCsvColumns)
        throw rtl::Exception("Lista de campos JSON com mais de " + std::to_string(kMaxCsvColumns) + " elementos");
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!list.at(i).isObject())
            throw rtl::Exception("Lista de campos JSON: o elemento " + std::to_string(i) + " não é um objeto");
    return list;
}

std::vector<CsvColumn> csvColumnsOf(const QJsonArray& fieldList, db::Query& dataSet) {
    std::vector<CsvColumn> columns;
    for (const QJsonValue& element : fieldList) {
        const QJsonObject object = element.toObject();
        const std::string campo = memberText(object, "campo");
        // Each element takes the first field whose name equals its campo exactly; an element that
        // matches no field adds no column, and its descricao is then never read.
        for (int f = 0; f < dataSet.fieldCount(); ++f) {
            if (dataSet.field(f).fieldName() != campo) continue;
            columns.push_back({f, memberText(object, "descricao")});
            break;
        }
    }
    return columns;
}

void writeCsv(db::Query& dataSet, const std::vector<CsvColumn>& columns, const QString& path) {
    rtl::FileReplacement replacement(QFile::encodeName(path).toStdString());
    QFile file(QFile::decodeName(replacement.temporaryPath().c_str()));
    if (!file.open(QIODevice::WriteOnly))
        throw rtl::Exception("Não foi possível criar " + path.toStdString() + ": " + file.errorString().toStdString());
    const auto writeLine = [&file](std::string& line) {
        line += kLineEnd;
        file.write(line.data(), static_cast<qint64>(line.size()));
        line.clear();
    };
    std::string line = kByteOrderMark;
    for (const CsvColumn& column : columns) {
        line += column.descricao;
        line += ';';
    }
    writeLine(line);
    // The loop starts at the current row, not the first, and leaves the query at its end.
    for (; !dataSet.eof(); dataSet.next()) {
        for (const CsvColumn& column : columns) appendValue(line, dataSet.field(column.field).asString());
        writeLine(line);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw rtl::Exception("Não foi possível gravar " + path.toStdString() + ": " + file.errorString().toStdString());
    replacement.commit();
}

}  // namespace forms

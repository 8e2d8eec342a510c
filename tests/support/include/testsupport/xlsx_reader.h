#pragma once
// Workbooks read back by an independent reader (tests/support/read_xlsx.py,
// Python's zipfile and XML parser), so a test checks the file itself and not
// the writer's idea of it.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cmath>
#include <stdexcept>
#include <string>

namespace testsupport {

struct XlsxCell {
    QString type;  // "s" text, "n" number; empty when the cell is absent
    QString text;
    double number = 0.0;
    int format = 0;
    QString code;  // format code of the file's own formats
    bool bold = false;
    QString fill;  // background RRGGBB, empty for none
};

class XlsxFile {
public:
    explicit XlsxFile(const std::string& path) {
        QProcess python;
        python.start("python3", {OFFAL_XLSX_READER, QString::fromStdString(path)});
        if (!python.waitForFinished(60000) || python.exitCode() != 0)
            throw std::runtime_error("read_xlsx.py failed on " + path + ": " +
                                     python.readAllStandardError().toStdString());
        book_ = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }

    QStringList sheetNames() const {
        QStringList names;
        for (const auto& sheet : book_["sheets"].toArray()) names << sheet.toObject()["name"].toString();
        return names;
    }
    // A cell by its reference ("A1") on the sheet at index.
    XlsxCell cell(int sheet, const QString& ref) const {
        const QJsonObject c = sheetAt(sheet)["cells"].toObject()[ref].toObject();
        if (c.isEmpty()) return {};
        return {c["t"].toString(), c["v"].toString(), c["v"].toDouble(), c["fmt"].toInt(),
                c["code"].toString(), c["bold"].toBool(), c["fill"].toString()};
    }
    // The whole sheet as the reader gives it: "cells" by reference,
    // "hiddenRows" (1-based), "frozenRows", "autoFilter" ("A7:W40"),
    // "landscape", "fitToWidth",
    // "charts" (kind, title, axes, series with name, categories, values and
    // point colours).
    QJsonObject sheet(int index) const { return sheetAt(index); }
    int cellCount(int sheet) const { return sheetAt(sheet)["cells"].toObject().size(); }
    // Width of a column entry (1-based column) in character units, as a
    // spreadsheet shows it; -1 without an entry. The file stores the width
    // with the cell padding of 5 pixels at 7 pixels a character.
    double columnWidth(int sheet, int column) const {
        for (const auto& col : sheetAt(sheet)["cols"].toArray()) {
            const QJsonObject c = col.toObject();
            if (c["min"].toInt() <= column && column <= c["max"].toInt())
                return std::round((c["width"].toDouble() * 7 - 5) / 7 * 100) / 100;
        }
        return -1;
    }

private:
    QJsonObject sheetAt(int index) const { return book_["sheets"].toArray().at(index).toObject(); }
    QJsonObject book_;
};

}  // namespace testsupport

#pragma once
// Report layouts as data: a JSON description, usually embedded as a Qt resource
// by the program that owns the report, turned into the model.
//
//   { "report": "name", "units": "mm" | "inches", "layoutUnits": "mm" | "inches",
//     "page": { "paper": "A4" | [w, h], "orientation": "portrait" | "landscape",
//               "margins": m | { "top", "bottom", "left", "right" } },       (mm)
//     "output": { "device", "fileFormat", "printToFile", "printToArchive",
//                 "archiveFile", "textFile", "printDialog", "thumbnails", "outline",
//                 "pdf": { "embedFontSubsets", "encrypt", "imageCompression" },
//                 "spreadsheet": { "bands": [...], "components": [...] } },
//     "pageLimit": n, "pipeline": "name", "font": { default font },
//     "pageHeader": band, "groups": [group...], "detail": band,
//     "summary": band, "pageFooter": band }
//   group:   { "name", "breakField", "keepTogether", "reprintHeader",
//              "header": band, "footer": band }
//   band:    { "name", "height", "visible", "elements": [element...] }
//   element: { "kind", "name", "x", "y", "width", "height", "visible", ... }
//     label: "caption", "font", "align"
//     dbText: "field", "format", "stretch", "maxLines" (with stretch), "font", "align"
//     dbCalc: "field", "format", "resetGroup", "font", "align",
//             "calc" ("sum" | "lastWhereNonZero"), "conditionField" (with lastWhereNonZero)
//     systemVariable: "variable" ("printDateTime" | "pageNumber"), "format", "font", "align"
//     shape: "fill" ("#RRGGBB"), "outline", "parentHeight" (down to the band's bottom)   line: "weight" (points), "orientation"
//     subReport: "report": { "pipeline", "font", "groups", "detail", "summary" }
//     barChart: "title", "categoryField", "categoryCaption", "valueCaption", "valueFormat", "font",
//               "series": [ { "field", "caption", "fill", "negativeFill", "negativeCaption",
//                             "style" ("bar" | "marker") } ]   (1 to 8 series; report/element.h)
//   font:    { "family", "size", "bold", "italic", "underline" }
// Positions are in layoutUnits (the report's units when absent). Names are
// unique across the whole layout, child reports included. Any unknown key,
// kind, value or name raises LayoutError naming where it is.
#include <QByteArray>
#include <QString>
#include <memory>

#include "report/report.h"

namespace report {

std::unique_ptr<Report> loadLayout(const QByteArray& json, const QString& sourceName = QStringLiteral("layout"));
// Reads a file or a resource (":/...").
std::unique_ptr<Report> loadLayoutFile(const QString& path);

}  // namespace report

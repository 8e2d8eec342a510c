#pragma once
// Figures of one run of the report read from what its bands printed
// (report/printed_band.h): the texts of the page header and footer, and the
// production table's group lines. The workbook's charts and the chart page
// show the same ones.
#include <QString>
#include <string_view>
#include <vector>

#include "report/printed_band.h"

namespace yield_offal {

struct GroupFigures {
    QString group;  // code and name as printed: "10,01 - Fígado"
    double realYield = 0, targetYield = 0, variationKg = 0;  // "Real", "Ponderado", "Variação Kg"
};

// The group lines of the production section's product table, in print
// order; groups whose three figures are all zero (standard and
// complementary groups without production) are left out.
std::vector<GroupFigures> productionGroups(const std::vector<report::PrintedBand>& printed);

// The value a band printed for field; null when it printed none.
const report::PrintedValue* printedValue(const report::PrintedBand& band, std::string_view field);

// The text the first print of field shows (page header and footer fields);
// empty when nothing printed it.
QString firstPrintedText(const std::vector<report::PrintedBand>& printed, std::string_view field);

}  // namespace yield_offal

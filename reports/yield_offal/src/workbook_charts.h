#pragma once
// The charts sheet of the report's workbook: the production table's groups
// with their actual and weighted target yields and their variation in kg,
// and two native charts over them.
#include <QString>
#include <vector>

#include "run_figures.h"
#include "workbook_table.h"
#include "xlsx/worksheet.h"

namespace yield_offal::workbook {

void writeChartsSheet(xlsx::Worksheet& sheet, const std::vector<GroupFigures>& groups, const ReportHeader& header,
                      int language);

}  // namespace yield_offal::workbook

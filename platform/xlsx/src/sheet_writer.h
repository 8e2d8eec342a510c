#pragma once
// Writing one worksheet of the model through libxlsxwriter (the only place,
// with xlsx_file.cpp, that calls the library).
#include <xlsxwriter.h>

#include "xlsx/worksheet.h"

namespace xlsx {

// Throws xlsx::Error naming what failed.
void check(lxw_error result, const std::string& what);

void writeSheet(lxw_workbook* book, const Worksheet& sheet);

}  // namespace xlsx

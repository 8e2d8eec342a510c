#pragma once
// The offal-yield report of one run as a workbook, built from what the run's
// bands printed (report/printed_band.h, TF_RRendimentoMiudos::RegistraBandas),
// so every figure is the one on paper and the band handlers' decisions hold:
//
// - "Matéria-Prima": the raw-material rows of every section with the section
//   in the first column, the columns the section prints (the others stay
//   empty), and the section's footer totals;
// - one sheet per product table, named after the sections that print it
//   in print order ("Produção"; "Reclassificação, Reprocesso" when both print the
//   one reprocessing table, which then appears once): product rows (those
//   the report hides are hidden rows), and the group, parent-group,
//   "Total Rendimento:" and "Total:" lines where the report prints them,
//   bold and shaded as on paper;
// - "Gráficos": the production table's groups (actual and weighted target
//   yield, variation in kg) and two native charts over them.
//
// Numbers are numeric cells with the report's display formats as number
// formats; each sheet starts with the report's title, company, lines, period
// and parent order, then the table with its captions (in the language
// chosen), a frozen header row and an autofilter.
#include <vector>

#include "report/printed_band.h"
#include "xlsx/workbook.h"

namespace yield_offal {

// language: 1 Portuguese, 2 Spanish, 3 English (captions only; the figures
// and the texts the report prints stay as printed).
xlsx::Workbook reportWorkbook(const std::vector<report::PrintedBand>& printed, int language);

}  // namespace yield_offal

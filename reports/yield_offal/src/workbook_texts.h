#pragma once
// What the report's workbook says in its three languages, and how the
// report's display formats read as spreadsheet number formats.
#include <array>
#include <string>
#include <string_view>

namespace yield_offal::workbook {

// A text in Portuguese, Spanish and English (the --language order).
using Texts = std::array<const char*, 3>;

// language 1 Portuguese, 2 Spanish, 3 English; anything else Portuguese.
const char* inLanguage(const Texts& texts, int language);

// The report's number display formats ("#,0.000;-#,0.000") as format codes
// of the spreadsheet ("#,##0.000;-#,##0.000"); empty (General) for a format
// the report does not use. The percentages stay unscaled, as the report
// prints them: "0.000%" becomes 0.000"%".
std::string numberFormatCode(std::string_view displayFormat);

namespace texts {
inline constexpr Texts kTitle{"Rendimento Miúdos", "Rendimiento Menudencias", "Offal Yield"};
inline constexpr Texts kCompany{"Empresa:", "Empresa:", "Company:"};
inline constexpr Texts kLines{"Linha de Produção:", "Línea de Producción:", "Production Line:"};
inline constexpr Texts kPeriod{"Período Movimento:", "Período Movimiento:", "Period:"};
inline constexpr Texts kPeriodTo{"a", "a", "to"};
inline constexpr Texts kParentOrder{"Ordem Produção Mãe:", "Orden Prod. Madre:", "Parent Prod. Order:"};
inline constexpr Texts kRawMaterialSheet{"Matéria-Prima", "Materia Prima", "Raw Material"};
inline constexpr Texts kChartsSheet{"Gráficos", "Gráficos", "Charts"};
inline constexpr Texts kTotal{"Total", "Total", "Total"};
inline constexpr Texts kGroup{"Grupo", "Grupo", "Group"};
inline constexpr Texts kRealYield{"Rendimento Real", "Rendimiento Real", "Actual Yield"};
inline constexpr Texts kTargetYield{"Meta (Ponderado)", "Meta (Ponderado)", "Target (Weighted)"};
inline constexpr Texts kVariationKg{"Variação Kg", "Variación Kg", "Variation Kg"};
inline constexpr Texts kYieldChart{"Rendimento real e meta por grupo (Produção)",
                                   "Rendimiento real y meta por grupo (Producción)",
                                   "Actual and target yield by group (Production)"};
inline constexpr Texts kYieldAxis{"Rendimento (%)", "Rendimiento (%)", "Yield (%)"};
inline constexpr Texts kVariationChart{"Variação em kg por grupo (Produção)", "Variación en kg por grupo (Producción)",
                                       "Variation in kg by group (Production)"};
inline constexpr Texts kVariationAxis{"Variação (kg)", "Variación (kg)", "Variation (kg)"};
}  // namespace texts

}  // namespace yield_offal::workbook

#pragma once
// How Q_Relatorio names the production section in TIPO_PROCESSO (the other
// sections are the reprocessing ones).
namespace yield_offal {

inline constexpr const char* kTipoProcessoProducao = "Produção";

}  // namespace yield_offal

#pragma once
// The form's texts in Portuguese, Spanish and English: captions written by
// the translator, and the messages its handlers show (by identifier).
namespace i18n {
class Translator;
}

namespace yield_offal {

// Identifiers of the messages the form's handlers show.
namespace mensagens {
inline constexpr const char* kTodas = "Todas";                          // "<Todas>" beside a filter
inline constexpr const char* kLinhaNaoExiste = "LinhaNaoExiste";        // %1: the production-line code
inline constexpr const char* kSemDados = "SemDados";                    // the run selected nothing
inline constexpr const char* kOpMaeNaoCadastrada = "OpMaeNaoCadastrada";
inline constexpr const char* kSemEmpresaPermitida = "SemEmpresaPermitida";  // the user may see no company
// End of a production-line list cut to fit the page header; %1: lines left out.
inline constexpr const char* kMaisUmaLinha = "MaisUmaLinha";
inline constexpr const char* kMaisLinhas = "MaisLinhas";
}  // namespace mensagens

void describeTranslations(i18n::Translator& translator);

}  // namespace yield_offal

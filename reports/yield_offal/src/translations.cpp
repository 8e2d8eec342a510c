#include "translations.h"

#include "i18n/dispatcher.h"
#include "i18n/translator.h"

namespace yield_offal {

void describeTranslations(i18n::Translator& t) {
    // The base's translator names every report "Relatorio"; this one names the form.
    t.add("", "caption", {"Rendimento Miúdos", "Rendimiento Menudencias", "Offal Yield"});
    t.add("Label3", "caption", {"Empresa", "Empresa", "Company"});
    t.add("Label1", "caption", {"Linha de Produção", "Línea de Producción", "Production Line"});
    t.add("Label2", "caption", {"Período", "Período", "Period"});
    // Label5 may grow leftwards by 23 pixels only: the longer texts are abbreviated.
    t.add("Label5", "caption", {"Ordem Produção Mãe", "Orden Prod. Madre", "Parent Prod. Order"});
    t.add("RadioGroup1", "caption",
          {"Ordenação dos Produtos ", "Orden de los Productos ", "Product Order "});
    t.add("RadioGroup1", "items",
          {"Por código\nPor Ordem Alfabética", "Por código\nPor Orden Alfabético", "By Code\nAlphabetical Order"});

    // Label12 and lblOpMae show "<Todas>" or what the user chose: their
    // handlers write them, so they are messages, not translated captions.
    t.addMessage(mensagens::kTodas, {"<Todas>", "<Todas>", "<All>"});
    t.addMessage(mensagens::kLinhaNaoExiste,
                 {"A Linha de Produção \"%1\", não existe/pertence a empresa selecionada.",
                  "La Línea de Producción \"%1\", no existe/pertenece a la empresa seleccionada.",
                  "The Production Line \"%1\" does not exist or does not belong to the selected company."});
    t.addMessage(mensagens::kSemDados,
                 {"Não existem dados a serem impressos!", "¡No existen datos para imprimir!",
                  "There is no data to print!"});
    t.addMessage(mensagens::kOpMaeNaoCadastrada,
                 {"Ordem de Produção Mãe não cadastrada no Sistema!",
                  "¡Orden de Producción Madre no registrada en el Sistema!",
                  "Parent Production Order not registered in the System!"});
    t.addMessage(mensagens::kSemEmpresaPermitida,
                 {"Não existem empresas permitidas para o usuário!",
                  "¡No existen empresas permitidas para el usuario!",
                  "The user is not permitted to see any company!"});
    t.addMessage(mensagens::kMaisUmaLinha, {"... e mais %1 linha", "... y %1 línea más", "... and %1 more line"});
    t.addMessage(mensagens::kMaisLinhas, {"... e mais %1 linhas", "... y %1 líneas más", "... and %1 more lines"});
}

}  // namespace yield_offal

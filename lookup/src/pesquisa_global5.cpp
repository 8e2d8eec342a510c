#include "lookup/pesquisa_global5.h"

namespace lookup {

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

void TF_PesquisaGlobal5::describe() {
    setName("F_PesquisaGlobal5");
    setCaption("Pesquisa ");
    setPosition(ui::Position::Designed);
    setClientSize(540, 438);
}

}  // namespace lookup

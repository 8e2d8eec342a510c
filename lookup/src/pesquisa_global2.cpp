#include "lookup/pesquisa_global2.h"

namespace lookup {

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

void TF_PesquisaGlobal2::describe() {
    setName("F_PesquisaGlobal2");
    setCaption("Pesquisa ");
    setPosition(ui::Position::ScreenCenter);
    setClientSize(705, 440);
}

}  // namespace lookup

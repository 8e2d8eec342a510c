#include "lookup/pesquisa_global.h"

namespace lookup {

QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

void TF_PesquisaGlobal::describe() {
    setName("F_PesquisaGlobal");
    setCaption("Pesquisa ");
    setPosition(ui::Position::ScreenCenter);
    setClientSize(426, 336);
}

}  // namespace lookup

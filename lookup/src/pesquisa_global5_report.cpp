#include "lookup/pesquisa_global5_report.h"

namespace lookup {

QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

void TF_PesquisaGlobal5Report::describe() {
    setName("F_PesquisaGlobal5Report");
    setCaption("Pesquisa ");
    setPosition(ui::Position::ScreenCenter);
    setClientSize(526, 380);
}

}  // namespace lookup

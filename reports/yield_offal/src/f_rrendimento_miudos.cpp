#include "yield_offal/f_rrendimento_miudos.h"

namespace yield_offal {

QPointer<TF_RRendimentoMiudos> F_RRendimentoMiudos;

void TF_RRendimentoMiudos::describe() {
    setName("F_RRendimentoMiudos");
    setCaption("Rendimento Miúdos");
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(ui::SystemMenu);
    setPosition(ui::Position::ScreenCenter);
    setClientSize(546, 300);
}

}  // namespace yield_offal

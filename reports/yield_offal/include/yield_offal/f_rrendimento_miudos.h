#pragma once
// The offal-yield report form ("Rendimento Miúdos", PCP012). Only its window
// exists so far: name, caption, size and frame.
#include <QPointer>

#include "ui/form.h"

namespace yield_offal {

class TF_RRendimentoMiudos : public ui::Form {
    Q_OBJECT
public:
    void describe();
};

// The module-wide variable: the instance the last call of the report's entry
// point created.
extern QPointer<TF_RRendimentoMiudos> F_RRendimentoMiudos;

}  // namespace yield_offal

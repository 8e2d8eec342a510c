#pragma once
// Multi-select lookup dialog for report parameters.
// Only its window exists so far; the module creates the one instance when it
// loads and frees it when the host releases the module.
#include <QPointer>

#include "ui/form.h"

namespace lookup {

class TF_PesquisaGlobal5Report : public ui::Form {
    Q_OBJECT
public:
    void describe();
};

// The module-wide instance.
extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

}  // namespace lookup

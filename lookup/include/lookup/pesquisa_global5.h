#pragma once
// Wrapped-query lookup dialog over a grid; the one the offal-yield report uses.
// Only its window exists so far; the module creates the one instance when it
// loads and frees it when the host releases the module.
#include <QPointer>

#include "ui/form.h"

namespace lookup {

class TF_PesquisaGlobal5 : public ui::Form {
    Q_OBJECT
public:
    void describe();
};

// The module-wide instance.
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

}  // namespace lookup

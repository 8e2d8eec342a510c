#pragma once
// Wrapped-query lookup dialog, older member of the family.
// Only its window exists so far; the module creates the one instance when it
// loads and frees it when the host releases the module.
#include <QPointer>

#include "ui/form.h"

namespace lookup {

class TF_PesquisaGlobal2 : public ui::Form {
    Q_OBJECT
public:
    void describe();
};

// The module-wide instance.
extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

}  // namespace lookup

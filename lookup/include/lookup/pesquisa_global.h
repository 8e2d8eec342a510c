#pragma once
// Classic lookup dialog: searches and picks one row of a caller's query.
// Only its window exists so far; the module creates the one instance when it
// loads and frees it when the host releases the module.
#include <QPointer>

#include "ui/form.h"

namespace lookup {

class TF_PesquisaGlobal : public ui::Form {
    Q_OBJECT
public:
    void describe();
};

// The module-wide instance.
extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

}  // namespace lookup

#pragma once
// Wrapped-query lookup dialog, older member of the family. It differs from
// TF_PesquisaGlobal5 (lookup/pesquisa_global5.h) in that:
//   - Open takes no initial ordering;
//   - the operator list starts with "Contendo";
//   - every result field is offered and shown, ROWID included;
//   - a search never closes the dialog nor ends the command;
//   - its search button B_Pesquisa sits in the search panel, always enabled,
//     and Enter anywhere in the panel searches and then moves to the grid;
//     Enter on the grid confirms;
//   - at show the focus goes to the search field without selecting its text;
//   - the window is centred on the screen.
#include <QPointer>

#include "lookup/wrapped_query_lookup.h"

namespace lookup {

class TF_PesquisaGlobal2 : public WrappedQueryLookup {
    Q_OBJECT
public:
    void describe();

    // As TF_PesquisaGlobal5::Open, without the initial ordering.
    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                      pgStyle Style);

    ui::SpeedButton* B_Pesquisa = nullptr;

    Q_INVOKABLE void Localizar1Click(QObject* Sender);
    Q_INVOKABLE void DBGrid1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void FormShow(QObject* Sender);
};

// The module-wide instance.
extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

}  // namespace lookup

#pragma once
// Wrapped-query lookup dialog; the one the offal-yield report uses to pick a
// production line or a parent production order.
//
//   rtl::Variant code = lookup::F_PesquisaGlobal5->Open(sql, 1, 2, 3, lookup::pgWordSearch, "");
//   if (!code.isNull()) ...   // null when the user cancels
//
// Beyond the shared behaviour (lookup/wrapped_query_lookup.h):
//   - an initial ordering by OrderField (trimmed, between double quotes);
//   - a column named ROWID (in any letter case) counts in the ResultField and
//     DefaultField positions but is neither offered in the column chooser
//     nor shown in the grid;
//   - the single-row probe: a search that finds exactly one row ends the
//     dialog confirmed with it; two or more make the first row current and
//     end the command that ran the search silently (rtl::EAbort), so Enter
//     in the search field then leaves the focus where it was;
//   - Enter in the search field searches and then moves to the grid; Enter in
//     any other control confirms.
#include <QPointer>

#include "lookup/wrapped_query_lookup.h"

namespace lookup {

class TF_PesquisaGlobal5 : public WrappedQueryLookup {
    Q_OBJECT
public:
    void describe();

    // SQL: the caller's SELECT (its own WHERE, GROUP BY, ORDER BY kept).
    // ResultField: 1-based position of the field whose value is returned.
    // DefaultField: 1-based position (ROWID included) of the preselected
    // search column. DefaultOperator: 1-based position in the operator list.
    // OrderField: empty, or the name of the initial ordering column.
    // Returns the value of the confirmed row, or null. A failing statement
    // raises here and the dialog is not shown; an invalid ResultField raises
    // when the user confirms.
    rtl::Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                      pgStyle Style, const std::string& OrderField);

    ui::SpeedButton* B_Localiza = nullptr;

    Q_INVOKABLE void B_LocalizaClick(QObject* Sender);
    Q_INVOKABLE void Localizar1Click(QObject* Sender);
    Q_INVOKABLE void Word_SearchChange(QObject* Sender);
    Q_INVOKABLE void FormShow(QObject* Sender);
    void QueryAfterOpen(db::Query& DataSet);
};

// The module-wide instance.
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

}  // namespace lookup

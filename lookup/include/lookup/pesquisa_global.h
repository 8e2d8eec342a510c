#pragma once
// Classic lookup dialog: the caller writes the whole statement into Query,
// with the text parameter WordSearch where the user's search word belongs
// (compared by LIKE with a column in capitals), and gets back one field of
// the confirmed row; GetResults gives the others.
//
//   F_PesquisaGlobal->Query->setSqlText("SELECT codigo, descricao FROM t "
//                                       "WHERE Upper(descricao) LIKE :WordSearch");
//   F_PesquisaGlobal->ResultField = 1;
//   F_PesquisaGlobal->WordSearch = true;
//   rtl::Variant code = F_PesquisaGlobal->Open();   // null when cancelled
//   if (!code.isNull()) name = F_PesquisaGlobal->GetResults(2);
//
// The search word is bound as the parameter's value in capitals with the
// percent signs of the matching mode (lookup/classic_statement.h), never
// pasted into the text. Clicking a column title rewrites the text's WHERE and
// ORDER BY (OrdenaPorColuna) and turns ascending into descending on a second
// click; the rewritten text stays in Query until the caller writes another.
// The matching mode carries over between calls; the search text is cleared
// at every show.
#include <QPointer>
#include <memory>
#include <vector>

#include "db/data_source.h"
#include "grid/db_grid.h"
#include "lookup/lookup_form.h"
#include "rtl/variant.h"

namespace db {
class Query;
}

namespace lookup {

enum class MatchMode;

class TF_PesquisaGlobal : public LookupForm {
    Q_OBJECT
public:
    TF_PesquisaGlobal();
    ~TF_PesquisaGlobal() override;
    void describe();

    // The caller's statement goes here before Open.
    db::Query* Query = nullptr;
    db::DataSource DS_Query;
    // 1-based position of the field Open returns.
    int ResultField = 1;
    // Whether the search panel is offered (the statement then uses :WordSearch).
    bool WordSearch = false;

    // Shows the dialog; the value of field ResultField of the confirmed row,
    // or null. An invalid ResultField raises when the user confirms.
    rtl::Variant Open();
    // Field index (1-based) of the last confirmed row; a cancelled call
    // leaves the previous row's values. Throws std::out_of_range otherwise.
    rtl::Variant GetResults(int index) const;

    // Reorders the grid's query by column, rewriting its text (see the
    // header comment). A rewrite the database refuses shows "Erro no filtro!",
    // puts the previous text back and ends the command silently.
    void OrdenaPorColuna(grid::DBGrid* Grid, grid::Column* Column);

    ui::Label* Label1 = nullptr;
    ui::RadioButton* RadioButton1 = nullptr;  // "Conteúdo"
    ui::RadioButton* RadioButton2 = nullptr;  // "Iniciado por"
    ui::RadioButton* RadioButton3 = nullptr;  // "Finalizado por"
    ui::Edit* Word_Search = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;
    grid::DBGrid* DBGrid1 = nullptr;
    ui::MenuItem* Pesquisar2 = nullptr;

    Q_INVOKABLE void B_PesquisaClick(QObject* Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject* Sender);
    Q_INVOKABLE void DBGrid1TitleClick(grid::Column* Column);
    Q_INVOKABLE void Pesquisar1Click(QObject* Sender);
    // Enter in the search panel: search, then on to the grid.
    Q_INVOKABLE void Pesquisar2Click(QObject* Sender);
    Q_INVOKABLE void FormShow(QObject* Sender);

private:
    MatchMode matchMode() const;
    void bindSearchWord();

    std::unique_ptr<db::Query> query_;
    std::vector<rtl::Variant> results_;
};

// The module-wide instance.
extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

}  // namespace lookup

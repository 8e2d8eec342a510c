/*
 * A free-text lookup dialog over its own on-demand query, shown in a grid through DS_Query. On
 * show and on each search, the typed word, shaped by the chosen match mode through
 * wordSearchValue, is bound to the WordSearch parameter and the query is reopened. Clicking a grid
 * title rewrites the statement to order by that column. Parameter values are kept by name, and the
 * previous statement comes back if the reopen fails. Open shows the dialog through
 * showForChosenValue with a callback that copies every field's current value into results_.
 * GetResults reads results_ by 1-based position.
 */
#include "lookup/pesquisa_global.h"

#include <stdexcept>
#include <string>

#include "chosen_row.h"
#include "db/query.h"
#include "lookup/classic_statement.h"
#include "rtl/exceptions.h"
#include "ui/application.h"
#include "ui/cursor.h"

namespace lookup {

// A QPointer becomes null once the form it points to is destroyed.
QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

namespace {

constexpr const char* kSearchParam = "WordSearch";

// The statement's text as the rewrite reads it: every line followed by CR LF.
std::string textWithLineBreaks(const std::vector<std::string>& lines) {
    std::string text;
    // Example: {"SELECT *", "FROM T"} becomes "SELECT *\r\nFROM T\r\n".
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Gives the parameters their kept values (by name) after a change of text.
void restoreParams(db::Query& query, const db::QueryParams& kept) {
    // A kept parameter with no same-named parameter in the new text is dropped.
    for (int i = 0; i < kept.count(); ++i)
        if (db::Param* param = query.params().find(kept[i].name())) *param = kept[i];
}

void reopen(db::Query& query) {
    // Close, then open, so the statement and parameters run anew even when the query is already
    // open.
    query.close();
    query.open();
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal() : query_(std::make_unique<db::Query>("Data_Base")) {
    Query = query_.get();
    // Rows are read as the grid needs them, not all at once.
    Query->setFetchOnDemand(true);
    DS_Query.setDataSet(Query);
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::describe() {
    setName("F_PesquisaGlobal");
    setPosition(ui::Position::ScreenCenter);
    setClientSize(426, 336);
    // 62 px of panel holds the radio row at y 4 and the edit row at y 32.
    describeLookupFrame(62);
    Label1 = placed(add<ui::Label>("Label1", "Panel1"), 8, 6, 110, 16);
    Label1->setCaption("Modo de Pesquisa:");
    RadioButton1 = placed(add<ui::RadioButton>("RadioButton1", "Panel1"), 126, 4, 86, 20);
    RadioButton1->setCaption("Conteúdo");
    RadioButton1->setToolTip("Considera o conteúdo do campo para executar a pesquisa");
    RadioButton1->setChecked(true);
    RadioButton2 = placed(add<ui::RadioButton>("RadioButton2", "Panel1"), 212, 4, 100, 20);
    RadioButton2->setCaption("Iniciado por");
    RadioButton2->setToolTip("Considera o início do campo para executar a pesquisa");
    RadioButton3 = placed(add<ui::RadioButton>("RadioButton3", "Panel1"), 314, 4, 110, 20);
    RadioButton3->setCaption("Finalizado por");
    RadioButton3->setToolTip("Considera o final do campo para executar a pesquisa");
    Word_Search = placed(add<ui::Edit>("Word_Search", "Panel1"), 8, 32, 320, 22);
    B_Pesquisa = placed(add<ui::SpeedButton>("B_Pesquisa", "Panel1"), 334, 30, 84, 26);
    B_Pesquisa->setCaption("&Pesquisar");
    bind(B_Pesquisa->onClick, "B_PesquisaClick");

    DBGrid1 = add<grid::DBGrid>("DBGrid1");
    DBGrid1->setAlign(ui::Align::Client);
    DBGrid1->setDataSource(&DS_Query);
    bind(DBGrid1->onDblClick, "DBGrid1DblClick");
    bind(DBGrid1->onTitleClick, "DBGrid1TitleClick");

    // Pesquisar2 is the panel menu's Enter item. PopupMenu1 goes to the grid and PopupMenu2 to the
    // panel.
    Pesquisar2 = describeContextMenus("&Pesquisar", "Pesquisar2", "&Localizar");
    DBGrid1->setPopupMenu(PopupMenu1);
    Panel1->setPopupMenu(PopupMenu2);

    bind(onShow, "FormShow");
    setTabOrder({"RadioButton1", "RadioButton2", "RadioButton3", "Word_Search", "DBGrid1"});
}

rtl::Variant TF_PesquisaGlobal::Open() {
    return showForChosenValue(*this, *Query, ResultField, [this] {
        results_.clear();
        for (int i = 0; i < Query->fieldCount(); ++i) results_.push_back(Query->field(i).value());
    });
}

rtl::Variant TF_PesquisaGlobal::GetResults(int index) const {
    // 1-based: index 1 reads results_[0]. 0, a negative index or one past the size throws.
    if (index < 1 || index > static_cast<int>(results_.size()))
        throw std::out_of_range("No confirmed field at position " + std::to_string(index));
    return results_[static_cast<size_t>(index - 1)];
}

MatchMode TF_PesquisaGlobal::matchMode() const {
    if (RadioButton2->isChecked()) return MatchMode::StartsWith;
    if (RadioButton3->isChecked()) return MatchMode::EndsWith;
    // Conteúdo is checked by default, and Contents is also the fallback.
    return MatchMode::Contents;
}

void TF_PesquisaGlobal::bindSearchWord() {
    Query->paramByName(kSearchParam).setAsString(wordSearchValue(Word_Search->text().toStdString(), matchMode()));
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    // With WordSearch false, the panel is hidden and F3 is disabled, but the query still reopens
    // below with its current parameters.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        setActiveControl(Word_Search);
        // The edit was just cleared, so the first run binds the value built from empty text.
        bindSearchWord();
    }
    reopen(*Query);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    bindSearchWord();
    reopen(*Query);
}

void TF_PesquisaGlobal::OrdenaPorColuna(grid::DBGrid* Grid, grid::Column* Column) {
    // The hourglass shows for the whole sort, including the failure path.
    ui::CursorScope wait(ui::Cursor::HourGlass);
    db::Query* query = Grid->dataSet();
    if (!query) return;
    const std::vector<std::string> previous = query->sql();
    // Copied before setSql, so the values can be reapplied by name to the new text.
    const db::QueryParams kept = query->params();
    const std::string text = textWithLineBreaks(previous);

    query->setSql({orderedByColumnText(text, Column->fieldName())});
    restoreParams(*query, kept);
    try {
        reopen(*query);
    } catch (const std::exception&) {
        application().messageDlg("Erro no filtro!", ui::MsgDlgType::Error, ui::mbOK);
        query->setSql(previous);
        restoreParams(*query, kept);
        reopen(*query);
        rtl::abortSilently();
    }
}

// A double-click confirms exactly as OK does.
void TF_PesquisaGlobal::DBGrid1DblClick(QObject* Sender) { B_OKClick(Sender); }

void TF_PesquisaGlobal::DBGrid1TitleClick(grid::Column* Column) { OrdenaPorColuna(DBGrid1, Column); }

void TF_PesquisaGlobal::Pesquisar1Click(QObject* Sender) { B_PesquisaClick(Sender); }

void TF_PesquisaGlobal::Pesquisar2Click(QObject* Sender) {
    B_PesquisaClick(Sender);
    // Focus moves to the grid after the search, so Return can then confirm a row.
    setActiveControl(DBGrid1);
}

}  // namespace lookup

/*
 * The report lookup: a column-search dialog whose grid is a TableView over MarkedRowsModel, with
 * optional multi-select marks and an optional active/inactive filter. parametrosPesquisa must be
 * filled before Open. Open sets up the panels from it, runs the base statement, binds the grid
 * columns, shows the dialog modally and, on OK, returns the chosen texts. Each search rebuilds the
 * statement from the stored SQL, replaces its condition with the chosen field, operator, case and
 * text, appends the situation filter, reopens, reloads the model and reads a first screen. Marks
 * live only in the model. When the dialog is confirmed, they become the SEL texts of the returned
 * row or the key list of the marked rows.
 */
#include "lookup/pesquisa_global5_report.h"

#include <QHeaderView>
#include <QPointer>
#include <algorithm>
#include <array>

#include "db/database_error.h"
#include "db/query.h"
#include "marked_rows_model.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/application.h"
#include "ui/cursor.h"
#include <QMouseEvent>

namespace lookup {

QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {

constexpr int kCheckColumnWidth = 41;
constexpr int kAutoWidthLimit = 3;  // more chooser entries than this: columns sized to content

// Null or empty counts as position 0, so "position - 1" gives -1, meaning no default.
int positionOf(const rtl::Variant& value) { return value.isNullOrEmpty() ? 0 : value.toInt32(); }

// Only the field name is upper-cased, so name must already be in upper case: field "sel" matches
// "SEL".
bool named(const std::string& fieldName, const std::string& name) { return rtl::upperCase(fieldName) == name; }

// Mark all, none or the inverse; nothing on an empty result.
void changeMarks(MarkedRowsModel& model, int selField, MarkedRowsModel::MarkChange change) {
    // On an empty result nothing is recorded, so rows read later do not take this change.
    if (model.rowCount() == 0) return;
    if (selField < 0) throw db::EDatabaseError(0, "Field 'SEL' not found");
    model.markRows(change);
}

}  // namespace

int TableView::rowsPerPage() const {
    // Guards against a zero row height, and a page always holds at least one row. Example: a 400
    // px viewport with 20 px rows gives 20.
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    return std::max(viewport()->height() / rowHeight, 1);
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class runs first for its own selection. Only a left double-click on a cell reaches
    // the handler, and any error it throws is reported on behalf of this view.
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !at.isValid()) return;
    setCurrentIndex(at);
    ui::dispatchGuarded(this, [this] { onRowDblClick(this); });
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    // Only a left release on the check column toggles a mark.
    if (event->button() != Qt::LeftButton || !at.isValid() || at.column() != MarkedRowsModel::kCheckColumn) return;
    setCurrentIndex(at);
    ui::dispatchGuarded(this, [this] { onCheckClick(this); });
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report() : query_(std::make_unique<db::Query>("Data_Base")) {
    // Rows are read as the grid shows them: a search over a large table
    // reads a screen of rows, not the table.
    Query = query_.get();
    Query->setFetchOnDemand(true);
    DS_Query.setDataSet(Query);
    // The model links to DS_Query, so it follows the query's notices. The form guards errors
    // raised while the model reads more rows.
    model_ = std::make_unique<MarkedRowsModel>(DS_Query, this);
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
    // model_ is destroyed before the base classes delete child widgets, so the view is detached
    // first and does not point at a destroyed model.
    if (cxGrid1DBTableView1) cxGrid1DBTableView1->setModel(nullptr);
}

void TF_PesquisaGlobal5Report::describe() {
    setName("F_PesquisaGlobal5Report");
    setPosition(ui::Position::ScreenCenter);
    setClientSize(526, 380);
    describeColumnSearch(248);
    B_Localiza = addLocateButton();
    ComboBox2->setItems({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    bind(Word_Search->onChange, "Word_SearchChange");
    Word_Search->setPopupMenu(PopupMenu2);

    pnlAtivo = add<ui::Panel>("pnlAtivo");
    pnlAtivo->resize(width(), 26);
    pnlAtivo->setAlign(ui::Align::Top);
    chkAtivos = placed(add<ui::CheckBox>("chkAtivos", "pnlAtivo"), 8, 3, 80, 20);
    chkAtivos->setCaption("Ativos");
    chkAtivos->setChecked(true);
    bind(chkAtivos->onClick, "chkAtivosClick");
    chkInativos = placed(add<ui::CheckBox>("chkInativos", "pnlAtivo"), 96, 3, 80, 20);
    chkInativos->setCaption("Inativos");
    bind(chkInativos->onClick, "chkInativosClick");

    pnlMultiplasSelecao = add<ui::Panel>("pnlMultiplasSelecao");
    pnlMultiplasSelecao->resize(width(), 32);
    pnlMultiplasSelecao->setAlign(ui::Align::Bottom);
    // The three mark buttons, placed 34 px apart at x 8, 42 and 76.
    const struct {
        ui::SpeedButton** button;
        const char* name;
        const char* glyph;
        const char* hint;
        const char* handler;
    } selectionButtons[] = {
        {&b_SelecionarTodos, "b_SelecionarTodos", "☑", "Selecionar Todos", "b_SelecionarTodosClick"},
        {&b_DesmarcarTodos, "b_DesmarcarTodos", "☐", "Desmarcar Todos", "b_DesmarcarTodosClick"},
        {&b_InverterSelecao, "b_InverterSelecao", "⇄", "Inverter Seleção", "b_InverterSelecaoClick"},
    };
    int left = 8;
    for (const auto& b : selectionButtons) {
        *b.button = placed(add<ui::SpeedButton>(b.name, "pnlMultiplasSelecao"), left, 3, 30, 26);
        (*b.button)->setCaption(QString::fromUtf8(b.glyph));
        (*b.button)->setHint(QString::fromUtf8(b.hint));
        bind((*b.button)->onClick, b.handler);
        left += 34;
    }

    cxGrid1DBTableView1 = add<TableView>("cxGrid1DBTableView1");
    cxGrid1DBTableView1->setAlign(ui::Align::Client);
    cxGrid1DBTableView1->setModel(model_.get());
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setTabKeyNavigation(false);
    cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Row height is the font height plus 4. rowsPerPage divides by it.
    cxGrid1DBTableView1->verticalHeader()->setDefaultSectionSize(cxGrid1DBTableView1->fontMetrics().height() + 4);
    cxGrid1DBTableView1->verticalHeader()->hide();
    QPalette selected = cxGrid1DBTableView1->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // The same highlight in the active and inactive groups keeps the current row visible when
        // the grid loses focus.
        selected.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        selected.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1DBTableView1->setPalette(selected);
    bind(cxGrid1DBTableView1->onRowDblClick, "cxGrid1DBTableView1DblClick");
    bind(cxGrid1DBTableView1->onCheckClick, "grdColunSelecionadoClick");
    bind(cxGrid1DBTableView1->onKeyDown, "cxGrid1DBTableView1KeyDown");

    cxGrid1DBTableView1->setPopupMenu(PopupMenu1);

    bind(onShow, "FormShow");
    bind(onCloseQuery, "FormCloseQuery");
    setTabOrder({"ComboBox1", "ComboBox2", "Word_Search", "RadioMaiuscula", "RadioMinuscula", "RadioIdentico",
                 "chkAtivos", "chkInativos", "cxGrid1DBTableView1"});
    // The dialog starts with default search parameters.
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

std::unique_ptr<std::vector<std::string>> TF_PesquisaGlobal5Report::Open() {
    std::unique_ptr<std::vector<std::string>> list;
    // Detects the form being destroyed during showModal. After that, nothing of it is touched.
    QPointer<TF_PesquisaGlobal5Report> self(this);
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        cxGrid1DBTableView1->setColumnHidden(MarkedRowsModel::kCheckColumn, !multi);
        // With no field name given, "ATIVO" anywhere in the upper-cased SQL turns the filter on
        // for the field ATIVO.
        if (p.nomeCampoAtivo.empty() && rtl::upperCase(p.Sql).find("ATIVO") != std::string::npos)
            p.nomeCampoAtivo = "ATIVO";
        pnlAtivo->setVisible(!p.nomeCampoAtivo.empty());
        // The boxes can be hidden while the panel shows. Their checked state still filters.
        chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
        // The base statement runs before bindColumns, which needs the open query's fields.
        MontaConsulta();
        bindColumns();

        const bool confirmed = showModal() == ui::ModalResult::OK;
        if (!self) return list;
        if (confirmed) {
            // Created before it is filled: a failure while filling returns
            // the part already built.
            list = std::make_unique<std::vector<std::string>>();
            // On an OK close, the parameters are cleared here. FormCloseQuery clears them for any
            // other close.
            addChosenTexts(*list);
            LimpaParametros();
        }
        Query->close();
    } catch (...) {
        if (self) {
            LimpaParametros();
            Query->close();
        }
    }
    return list;
}

void TF_PesquisaGlobal5Report::bindColumns() {
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    std::array<int, MarkedRowsModel::kColumns> fieldOf;
    fieldOf.fill(-1);
    QStringList chooser;
    int situation = -1;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const std::string& name = Query->field(i).fieldName();
        // In multi mode field i goes to column i, and column 0 is cleared below for the check box.
        // Otherwise field i goes to column i + 1. Example: 3 fields without multi fill columns 1
        // to 3.
        const int column = multi ? i : i + 1;
        // Example: without multi, an 11th field would need column 11 and throws.
        if (column >= MarkedRowsModel::kColumns)
            throw db::EDatabaseError(0, "The lookup shows at most " + std::to_string(MarkedRowsModel::kColumns - 1) +
                                            " fields");
        fieldOf[static_cast<size_t>(column)] = i;
        // The situation field keeps its column, but it is not offered in the field chooser.
        if (!p.nomeCampoAtivo.empty() && named(name, p.nomeCampoAtivo)) {
            situation = i;
            continue;
        }
        // SEL is a mark, not a searchable field, in multi mode.
        if (!(multi && named(name, "SEL"))) chooser << QString::fromStdString(name);
    }
    if (multi) fieldOf[MarkedRowsModel::kCheckColumn] = -1;
    // Column 10 drives the red colouring. It is never shown.
    if (situation >= 0) fieldOf[MarkedRowsModel::kSituationColumn] = situation;

    // The data columns after the last bound one stay hidden, and so does a
    // situation field placed last.
    const int n = Query->fieldCount() - (situation >= 0 ? 1 : 0);
    const int lastShown = multi ? n - 1 : n;
    for (int column = 1; column < MarkedRowsModel::kColumns; ++column)
        cxGrid1DBTableView1->setColumnHidden(column, column > lastShown || column == MarkedRowsModel::kSituationColumn);
    model_->bind(fieldOf);
    model_->setShowInactive(pnlAtivo->isVisibleTo(this));

    QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    // More than 3 fields are sized to their content. Fewer share the width.
    header->setSectionResizeMode(n > kAutoWidthLimit ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    header->setSectionResizeMode(MarkedRowsModel::kCheckColumn, QHeaderView::Fixed);
    header->resizeSection(MarkedRowsModel::kCheckColumn, kCheckColumnWidth);

    ComboBox1->setItems(chooser);
    // DefaultField is 1-based into the chooser: 2 selects item 1. Out of range selects nothing.
    const int field = positionOf(p.DefaultField) - 1;
    ComboBox1->setItemIndex(field >= 0 && field < chooser.size() ? field : -1);
    const int op = positionOf(p.DefaultOperator) - 1;
    ComboBox2->setItemIndex(op >= 0 && op < ComboBox2->count() ? op : -1);
    // Initial marks come from the SEL field, if the result has one.
    model_->reload(selField());
}

int TF_PesquisaGlobal5Report::selField() const {
    // A closed query has no SEL. The first field named SEL wins.
    if (!Query->active()) return -1;
    for (int i = 0; i < Query->fieldCount(); ++i)
        if (named(Query->field(i).fieldName(), "SEL")) return i;
    return -1;
}

void TF_PesquisaGlobal5Report::MontaConsulta() {
    // The rows are read anew, so the marks go with the old ones (the table
    // empties when the query closes): each row starts again from its SEL.
    Query->close();
    statement_ = WrappedStatement::wrap(parametrosPesquisa.Sql, kViewNamedT);
    runStatement();
}

void TF_PesquisaGlobal5Report::runStatement() {
    Query->setSql(statement_.entries());
    Query->open();
}

void TF_PesquisaGlobal5Report::search(bool probe) {
    const bool filterOffered = pnlAtivo->isVisibleTo(this);
    // The filter is offered but both boxes are cleared: a message is shown, and no search runs.
    if (filterOffered && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        application().messageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", ui::MsgDlgType::Information,
                                 ui::mbOK);
        return;
    }
    MontaConsulta();
    {
        ui::CursorScope wait(ui::Cursor::HourGlass);
        // The base class builds the condition from the field, operator, case and text.
        statement_.replaceCondition(searchConditionEntry());
        if (filterOffered) {
            std::vector<std::string> entries = statement_.entries();
            const std::string& name = parametrosPesquisa.nomeCampoAtivo;
            // The field name goes in as given. 1 keeps active rows and 0 keeps inactive ones. With
            // both boxes checked an empty entry is added, so no situation condition applies.
            if (chkAtivos->isChecked() && !chkInativos->isChecked()) entries.push_back(" AND " + name + " = 1 ");
            else if (chkInativos->isChecked() && !chkAtivos->isChecked()) entries.push_back(" AND " + name + " = 0 ");
            else entries.emplace_back();
            statement_ = WrappedStatement(std::move(entries));
        }
        // MontaConsulta opened the base statement, and runStatement only sets the text and opens,
        // so the query is closed here first.
        Query->close();
        runStatement();
    }
    model_->reload(selField());
    // A first screen of rows now, so the columns fit what shows; the grid
    // reads the rest as it scrolls. The probe needs two of them.
    const int rows = model_->readUpTo(std::max(2, cxGrid1DBTableView1->rowsPerPage() + 1));
    if (rows > 0) cxGrid1DBTableView1->setCurrentIndex(model_->index(0, 1));
    if (!probe || rows == 0) return;
    // A probe with exactly one row confirms it. With more rows, the handler ends through
    // abortSilently.
    if (rows == 1) {
        B_OKClick(this);
        return;
    }
    rtl::abortSilently();
}

int TF_PesquisaGlobal5Report::currentRow() const {
    const QModelIndex current = cxGrid1DBTableView1->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TF_PesquisaGlobal5Report::addChosenTexts(std::vector<std::string>& list) const {
    auto wholeRow = [&](int row) {
        for (int i = 0; i < Query->fieldCount(); ++i) {
            // The SEL field's place holds the row's mark as "1" or "0" instead of the query value.
            if (i == selField()) list.push_back(model_->isMarked(row) ? "1" : "0");
            else list.push_back(Query->fetchedValue(row, i).toString());
        }
    };
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        // No current row (an empty result): one empty text per field.
        if (const int row = currentRow(); row >= 0) wholeRow(row);
        else list.resize(static_cast<size_t>(Query->fieldCount()));
        return;
    }
    // A multi-select result of exactly one row returns that whole row, whatever its mark.
    if (model_->readUpTo(2) == 1) {
        wholeRow(0);
        return;
    }
    // With no SEL field in multi mode, the list stays empty.
    if (selField() < 0) return;
    // Reads every row, so rows not yet shown join the list with the pending mark change applied.
    model_->readAll();
    // The key's position is checked at the first marked row only: with no
    // row marked any position gives the empty list.
    const int key = positionOf(parametrosPesquisa.ResultField);
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (!model_->isMarked(row)) continue;
        if (key < 0 || key >= Query->fieldCount())
            throw db::EDatabaseError(0, "Field index out of range: " + std::to_string(key));
        list.push_back(Query->fetchedValue(row, key).toString());
    }
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*) {
    changeMarks(*model_, selField(), MarkedRowsModel::MarkChange::All);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*) {
    changeMarks(*model_, selField(), MarkedRowsModel::MarkChange::None);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*) {
    changeMarks(*model_, selField(), MarkedRowsModel::MarkChange::Invert);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject* Sender) {
    const int row = currentRow();
    if (row < 0) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // In multi mode the double-clicked row is also marked, so it is in the returned list.
        if (selField() < 0) throw db::EDatabaseError(0, "Field 'SEL' not found");
        model_->setMarked(row, true);
    }
    B_OKClick(Sender);
}

void TF_PesquisaGlobal5Report::toggleCurrentMark() {
    const int row = currentRow();
    if (row < 0 || !parametrosPesquisa.utilizaMultiplasSelecao) return;
    if (selField() < 0) throw db::EDatabaseError(0, "Field 'SEL' not found");
    model_->setMarked(row, !model_->isMarked(row));
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key != Qt::Key_Space) return;
    toggleCurrentMark();
    Key = 0;
}

void TF_PesquisaGlobal5Report::grdColunSelecionadoClick(QObject*) { toggleCurrentMark(); }

void TF_PesquisaGlobal5Report::FormShow(QObject*) {
    setActiveControl(Word_Search);
    Word_Search->selectAll();
    // The flag keeps the box click handlers from starting a search while the defaults are set. The
    // one search runs below.
    resettingSituation_ = true;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    resettingSituation_ = false;
    // No probe, so a single-row result does not confirm itself on show.
    search(false);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject*, bool&) {
    // Any close other than OK clears the parameters.
    if (modalResult() != ui::ModalResult::OK) LimpaParametros();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*) { search(true); }

void TF_PesquisaGlobal5Report::Pesquisar1Click(QObject* Sender) { B_LocalizaClick(Sender); }

void TF_PesquisaGlobal5Report::Localizar1Click(QObject* Sender) {
    B_LocalizaClick(Sender);
    // Focus moves to the grid only when the search left the dialog open.
    if (modalResult() == ui::ModalResult::None) setActiveControl(cxGrid1DBTableView1);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject*) { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    // Return or keypad Enter in the text field runs a probing search.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject* Sender) {
    // Each situation change reruns the search as a probe.
    if (!resettingSituation_) B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject* Sender) {
    if (!resettingSituation_) B_LocalizaClick(Sender);
}

}  // namespace lookup

#include "lookup/wrapped_query_lookup.h"

#include <QPointer>

#include "db/database_error.h"
#include "db/query.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/cursor.h"

namespace lookup {
namespace {

// Places a control of the search panel at its designed spot.
template <class C>
C* placed(C* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
    return control;
}

bool isRowid(const std::string& fieldName) { return rtl::upperCase(fieldName) == "ROWID"; }

}  // namespace

WrappedQueryLookup::WrappedQueryLookup() : query_(std::make_unique<db::Query>("Data_Base")) {
    Query = query_.get();
    // A lookup over a large table shows its first rows at once.
    Query->setFetchOnDemand(true);
    DS_Query.setDataSet(Query);
}

WrappedQueryLookup::~WrappedQueryLookup() = default;

void WrappedQueryLookup::describe() {
    setCaption("Pesquisa ");
    describeToolBarFrame();

    B_OK = add<ui::SpeedButton>("B_OK", "ToolBar1");
    B_OK->setCaption("&OK");
    bind(B_OK->onClick, "B_OKClick");
    B_Cancela = add<ui::SpeedButton>("B_Cancela", "ToolBar1");
    B_Cancela->setCaption("&Cancela");
    bind(B_Cancela->onClick, "B_CancelaClick");

    Panel1 = add<ui::Panel>("Panel1");
    Panel1->resize(width(), 70);
    Panel1->setAlign(ui::Align::Top);
    Label1 = placed(add<ui::Label>("Label1", "Panel1"), 8, 4, 150, 16);
    Label1->setCaption("Campo");
    ComboBox1 = placed(add<ui::ComboBox>("ComboBox1", "Panel1"), 8, 20, 150, 22);
    Label2 = placed(add<ui::Label>("Label2", "Panel1"), 164, 4, 100, 16);
    Label2->setCaption("Operador");
    ComboBox2 = placed(add<ui::ComboBox>("ComboBox2", "Panel1"), 164, 20, 100, 22);
    Label3 = placed(add<ui::Label>("Label3", "Panel1"), 270, 4, 180, 16);
    Label3->setCaption("Texto");
    Word_Search = placed(add<ui::Edit>("Word_Search", "Panel1"), 270, 20, 180, 22);
    bind(Word_Search->onKeyDown, "Word_SearchKeyDown");
    RadioMaiuscula = placed(add<ui::RadioButton>("RadioMaiuscula", "Panel1"), 8, 46, 100, 20);
    RadioMaiuscula->setCaption("&Maiúsculas");
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = placed(add<ui::RadioButton>("RadioMinuscula", "Panel1"), 112, 46, 100, 20);
    RadioMinuscula->setCaption("Mi&núsculas");
    RadioIdentico = placed(add<ui::RadioButton>("RadioIdentico", "Panel1"), 216, 46, 100, 20);
    RadioIdentico->setCaption("&Idêntico");

    DBGrid1 = add<grid::DBGrid>("DBGrid1");
    DBGrid1->setAlign(ui::Align::Client);
    DBGrid1->setDataSource(&DS_Query);
    bind(DBGrid1->onDblClick, "DBGrid1DblClick");
    bind(DBGrid1->onTitleClick, "DBGrid1TitleClick");

    PopupMenu1 = addPopupMenu("PopupMenu1");
    Pesquisar1 = PopupMenu1->addItem("Pesquisar1", "&Localizar", QKeySequence(Qt::Key_F3));
    bind(Pesquisar1->onClick, "Pesquisar1Click");
    PopupMenu1->addSeparatorItem();
    OK1 = PopupMenu1->addItem("OK1", "OK", QKeySequence(Qt::Key_Return));
    bind(OK1->onClick, "OK1Click");
    Cancela1 = PopupMenu1->addItem("Cancela1", "Cancela", QKeySequence(Qt::Key_Escape));
    bind(Cancela1->onClick, "Cancela1Click");
    setPopupMenu(PopupMenu1);
    DBGrid1->setPopupMenu(PopupMenu1);

    PopupMenu2 = addPopupMenu("PopupMenu2");
    Localizar1 = PopupMenu2->addItem("Localizar1", "Localizar", QKeySequence(Qt::Key_Return));
    bind(Localizar1->onClick, "Localizar1Click");

    bind(searchCommand_, "B_LocalizaClick");
    setTabOrder({"ComboBox1", "ComboBox2", "Word_Search", "RadioMaiuscula", "RadioMinuscula", "RadioIdentico",
                 "DBGrid1"});
}

std::string WrappedQueryLookup::Predicado(const std::string& operador, const std::string& valor) const {
    return predicate(operador, valor);
}

CaseMode WrappedQueryLookup::caseMode() const {
    if (RadioMaiuscula->isChecked()) return CaseMode::Upper;
    if (RadioMinuscula->isChecked()) return CaseMode::Lower;
    return CaseMode::Identical;
}

rtl::Variant WrappedQueryLookup::runLookup(WrappedStatement statement, int resultField, int defaultField,
                                           int defaultOperator, pgStyle style, bool offerRowid) {
    Query->close();
    statement_ = std::move(statement);
    runStatement();

    const bool wordSearch = style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        fillColumnChooser(defaultField, offerRowid);
        const int op = defaultOperator - 1;
        ComboBox2->setItemIndex(op >= 0 && op < ComboBox2->count() ? op : -1);
    }
    setTag(wordSearch ? 1 : 0);

    // The query (a member) goes with the form when the form is freed while shown.
    QPointer<WrappedQueryLookup> self(this);
    try {
        const bool confirmed = showModal() == ui::ModalResult::OK;
        if (!self) return rtl::Variant::null();
        rtl::Variant result = confirmed ? chosenValue(resultField) : rtl::Variant::null();
        Query->close();
        return result;
    } catch (...) {
        if (self) Query->close();
        throw;
    }
}

rtl::Variant WrappedQueryLookup::chosenValue(int resultField) const {
    if (!Query->active()) throw db::EDatabaseError(0, "Cannot read the chosen row: the query is not open");
    if (resultField < 1 || resultField > Query->fieldCount())
        throw db::EDatabaseError(0, "Field index out of range: " + std::to_string(resultField));
    return Query->field(resultField - 1).value();
}

void WrappedQueryLookup::fillColumnChooser(int defaultField, bool offerRowid) {
    QStringList names;
    int selected = defaultField - 1;
    if (selected >= Query->fieldCount()) selected = -1;
    int rowid = -1;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const std::string& name = Query->field(i).fieldName();
        if (!offerRowid && isRowid(name)) rowid = i;
        names << QString::fromStdString(name);
    }
    if (rowid >= 0) {
        names.removeAt(rowid);
        // The preselection stays on the same field; on ROWID itself, none.
        if (selected == rowid) selected = -1;
        else if (selected > rowid) --selected;
    }
    ComboBox1->setItems(names);
    ComboBox1->setItemIndex(selected >= 0 ? selected : -1);
}

void WrappedQueryLookup::runStatement() {
    Query->setSql(statement_.entries());
    Query->open();
}

void WrappedQueryLookup::search() {
    ui::CursorScope wait(ui::Cursor::HourGlass);
    statement_.replaceCondition(searchCondition(ComboBox1->currentText().toStdString(), caseMode(),
                                                ComboBox2->currentText().toStdString(),
                                                Word_Search->text().toStdString()));
    runStatement();
}

void WrappedQueryLookup::B_OKClick(QObject*) { setModalResult(ui::ModalResult::OK); }

void WrappedQueryLookup::B_CancelaClick(QObject*) { setModalResult(ui::ModalResult::Cancel); }

void WrappedQueryLookup::B_LocalizaClick(QObject*) { search(); }

void WrappedQueryLookup::DBGrid1DblClick(QObject* Sender) { B_OKClick(Sender); }

void WrappedQueryLookup::DBGrid1TitleClick(grid::Column* Column) {
    ui::CursorScope wait(ui::Cursor::HourGlass);
    statement_.replaceOrdering(orderByColumn(Column->fieldName()));
    runStatement();
}

void WrappedQueryLookup::Pesquisar1Click(QObject* Sender) { searchCommand(Sender); }

void WrappedQueryLookup::OK1Click(QObject* Sender) { B_OKClick(Sender); }

void WrappedQueryLookup::Cancela1Click(QObject* Sender) { B_CancelaClick(Sender); }

void WrappedQueryLookup::Localizar1Click(QObject* Sender) { searchCommand(Sender); }

void WrappedQueryLookup::Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) searchCommand(Sender);
}

}  // namespace lookup

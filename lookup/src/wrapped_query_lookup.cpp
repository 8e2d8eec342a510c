/*
 * Runs a caller's statement, wrapped, in a query shown by a grid, and lets the user narrow or
 * reorder the rows. runLookup stores the statement and opens the query. In the word-search style
 * it also shows the search panel with its column and operator choosers; otherwise it hides the
 * panel. A search, or a click on a grid title, rewrites the condition or ordering in statement_
 * and reopens the query through runStatement. statement_ is the only source of the SQL, and every
 * reopen sends its current entries.
 */
#include "lookup/wrapped_query_lookup.h"

#include "chosen_row.h"
#include "db/query.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/cursor.h"

namespace lookup {
namespace {

bool isRowid(const std::string& fieldName) { return rtl::upperCase(fieldName) == "ROWID"; }

}  // namespace

// query_ owns the query; Query is a non-owning alias used by the form and DS_Query, valid exactly
// as long as this object.
WrappedQueryLookup::WrappedQueryLookup() : query_(std::make_unique<db::Query>("Data_Base")) {
    Query = query_.get();
    // A lookup over a large table shows its first rows at once.
    Query->setFetchOnDemand(true);
    // Binding DS_Query here lets DBGrid1, attached in describe, follow whatever the query opens.
    DS_Query.setDataSet(Query);
}

WrappedQueryLookup::~WrappedQueryLookup() = default;

void WrappedQueryLookup::describe() {
    describeColumnSearch(180);

    DBGrid1 = add<grid::DBGrid>("DBGrid1");
    DBGrid1->setAlign(ui::Align::Client);
    DBGrid1->setDataSource(&DS_Query);
    // The handler names given as strings match the methods defined below.
    bind(DBGrid1->onDblClick, "DBGrid1DblClick");
    bind(DBGrid1->onTitleClick, "DBGrid1TitleClick");
    DBGrid1->setPopupMenu(PopupMenu1);

    bind(searchCommand_, "B_LocalizaClick");
    setTabOrder({"ComboBox1", "ComboBox2", "Word_Search", "RadioMaiuscula", "RadioMinuscula", "RadioIdentico",
                 "DBGrid1"});
}

rtl::Variant WrappedQueryLookup::runLookup(WrappedStatement statement, int resultField, int defaultField,
                                           int defaultOperator, pgStyle style, bool offerRowid) {
    // The query is closed before statement_ changes; runStatement then sets the new SQL and
    // reopens it.
    Query->close();
    statement_ = std::move(statement);
    runStatement();

    const bool wordSearch = style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        fillColumnChooser(defaultField, offerRowid);
        // defaultOperator is 1-based: 1 selects the first operator, while 0 or anything past the
        // list leaves none selected.
        const int op = defaultOperator - 1;
        ComboBox2->setItemIndex(op >= 0 && op < ComboBox2->count() ? op : -1);
    }
    // The tag records the style: 1 for word search, 0 otherwise.
    setTag(wordSearch ? 1 : 0);
    return showForChosenValue(*this, *Query, resultField);
}

void WrappedQueryLookup::fillColumnChooser(int defaultField, bool offerRowid) {
    QStringList names;
    // defaultField is 1-based like defaultOperator; 0 or a value past the last field gives no
    // preselection.
    int selected = defaultField - 1;
    if (selected >= Query->fieldCount()) selected = -1;
    int rowid = -1;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const std::string& name = Query->field(i).fieldName();
        // A ROWID column is looked for only when offerRowid is false; if several match, only the
        // last one found is dropped.
        if (!offerRowid && isRowid(name)) rowid = i;
        names << QString::fromStdString(name);
    }
    // Example: fields CODE, ROWID, NAME with defaultField 3 give selected 2 and rowid 1; NAME
    // moves to index 1 and selected becomes 1.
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
    // The hourglass lasts until the scope ends, covering the reopen; if replaceCondition throws
    // std::invalid_argument for missing markers, the query is not rerun.
    ui::CursorScope wait(ui::Cursor::HourGlass);
    statement_.replaceCondition(searchConditionEntry());
    runStatement();
}

void WrappedQueryLookup::B_LocalizaClick(QObject*) { search(); }

void WrappedQueryLookup::DBGrid1DblClick(QObject* Sender) { B_OKClick(Sender); }

void WrappedQueryLookup::DBGrid1TitleClick(grid::Column* Column) {
    ui::CursorScope wait(ui::Cursor::HourGlass);
    // Only the ordering is replaced, so a search condition already applied stays in effect.
    statement_.replaceOrdering(orderByColumn(Column->fieldName()));
    runStatement();
}

void WrappedQueryLookup::Pesquisar1Click(QObject* Sender) { searchCommand(Sender); }

void WrappedQueryLookup::Localizar1Click(QObject* Sender) { searchCommand(Sender); }

void WrappedQueryLookup::Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    // Both the main Return key and the keypad Enter start the search.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) searchCommand(Sender);
}

}  // namespace lookup

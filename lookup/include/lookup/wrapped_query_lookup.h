#pragma once
// What the wrapped-query lookup dialogs share: a caller's SELECT wrapped with
// the marker comments (lookup/wrapped_statement.h) and run on "Data_Base",
// a read-only grid over it with the form's context menu, and the handlers of
// the search and the title-click ordering. The tool bar, the search panel
// and the menus come from ColumnSearchLookup (lookup/column_search_lookup.h).
//
// The dialogs derive from it, describe the parts in which they differ and
// replace handlers by name where they behave differently (the single-row
// probe, what Enter does after a search, where the focus goes at show).
//
// One instance serves every call: the search text, the case mode and the
// enabled state of the search button carry over from one call to the next;
// the column and operator choices are set again by each call with the
// search panel.
#include <memory>
#include <string>

#include "db/data_source.h"
#include "grid/db_grid.h"
#include "lookup/column_search_lookup.h"
#include "lookup/pg_style.h"
#include "lookup/wrapped_statement.h"
#include "rtl/variant.h"

namespace db {
class Query;
}

namespace lookup {

class WrappedQueryLookup : public ColumnSearchLookup {
    Q_OBJECT
public:
    WrappedQueryLookup();
    ~WrappedQueryLookup() override;

    void describe();

    // Components (names as the form description gives them); the tool bar,
    // search panel and context menus are LookupForm's and ColumnSearchLookup's.
    db::Query* Query = nullptr;
    db::DataSource DS_Query;
    grid::DBGrid* DBGrid1 = nullptr;

    // The statement as it runs now.
    const WrappedStatement& statement() const { return statement_; }

    // Search: the chosen column, operator and case mode become the condition.
    Q_INVOKABLE void B_LocalizaClick(QObject* Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject* Sender);
    // Ordering by the clicked column, ascending.
    Q_INVOKABLE void DBGrid1TitleClick(grid::Column* Column);
    Q_INVOKABLE void Pesquisar1Click(QObject* Sender);
    Q_INVOKABLE void Localizar1Click(QObject* Sender);
    Q_INVOKABLE void Word_SearchKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

protected:
    // One call: wraps callerSql (with an initial ordering entry when given),
    // runs it (a failure reaches the caller, nothing is shown), sets the
    // search panel up for style, shows the dialog and returns the value of
    // field resultField (1-based) of the confirmed row, or null. The query is
    // closed afterwards whatever happens.
    rtl::Variant runLookup(WrappedStatement statement, int resultField, int defaultField, int defaultOperator,
                           pgStyle style, bool offerRowid);
    // Runs the statement as it stands now; a failure leaves the query closed.
    void runStatement();
    // Replaces the condition from the search panel and runs the statement.
    void search();
    // Runs the dialog's own search handler (B_LocalizaClick), as the menu
    // items and Enter in the search field do.
    void searchCommand(QObject* sender) { searchCommand_(sender); }

private:
    void fillColumnChooser(int defaultField, bool offerRowid);

    std::unique_ptr<db::Query> query_;
    WrappedStatement statement_;
    // B_LocalizaClick of the most derived dialog, for the commands that search.
    ui::NotifyEvent searchCommand_;
};

}  // namespace lookup

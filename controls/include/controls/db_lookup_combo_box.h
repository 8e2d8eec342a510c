#pragma once
// TDBLookupComboBox: a drop-down list over the rows of a query. Each item
// shows the list field of one row and stands for the key field of that row.
// Choosing an item (by the user or by setKeyValue) makes its row the query's
// current row, so handlers read the chosen row's other columns from the query.
//
// The list is read from the query when refreshList() is called (after the
// query opens); it keeps no copy of the rows beyond the shown texts.
#include <QComboBox>
#include <string>

#include "rtl/variant.h"
#include "ui/control.h"

namespace db {
class Query;
}

namespace controls {

class TDBLookupComboBox : public QComboBox, public ui::Control {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent);

    void setListSource(db::Query* query, std::string keyField, std::string listField);
    // Reads the items from the open query (none when it is closed) and keeps
    // the chosen key when it is still listed.
    void refreshList();

    // The chosen row's key; null when nothing is chosen.
    rtl::Variant keyValue() const;
    // Chooses the row whose key equals key (compared as numbers when both are
    // numbers); nothing is chosen when no row has it. Returns whether found.
    bool setKeyValue(const rtl::Variant& key);

    // Fires when the drop-down list closes after the user chose an item.
    ui::NotifyEvent onCloseUp;

private:
    void positionQuery();

    db::Query* query_ = nullptr;
    std::string keyField_, listField_;
    std::vector<rtl::Variant> keys_;
    std::vector<int> bookmarks_;
};

}  // namespace controls

/*
 * Fills a non-editable combo box from a query's rows and keeps a key value and a bookmark for each
 * item, in vectors indexed like the items. Call setListSource first, then refreshList whenever the
 * rows change. Choosing an item, by the user or through setKeyValue, moves the query to that
 * item's row. When the user picks an item, onCloseUp runs after the move.
 */
#include "controls/db_lookup_combo_box.h"

#include "db/query.h"
#include "ui/application.h"

namespace controls {

namespace {

// Null or empty keys never match, so a null key clears the selection. Two numbers compare by
// value, so 3 matches 3.0; any other pair compares as text.
bool sameKey(const rtl::Variant& a, const rtl::Variant& b) {
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) return false;
    if (a.isNumeric() && b.isNumeric()) return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

}  // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent), Control(this) {
    setEditable(false);
    // The query is moved before onCloseUp so the handler sees the chosen row.
    connect(this, &QComboBox::activated, this, [this] {
        ui::dispatchGuarded(this, [this] {
            positionQuery();
            onCloseUp(this);
        });
    });
}

void TDBLookupComboBox::setListSource(db::Query* query, std::string keyField, std::string listField) {
    query_ = query;
    keyField_ = std::move(keyField);
    listField_ = std::move(listField);
}

void TDBLookupComboBox::refreshList() {
    // The key is read before clear() because clear() drops the items and the current index.
    const rtl::Variant chosen = keyValue();
    clear();
    keys_.clear();
    bookmarks_.clear();
    if (!query_ || !query_->active()) return;
    // The loop moves the cursor, so it is put back afterwards if the saved row still exists.
    const db::Bookmark current = query_->bookmark();
    for (query_->first(); !query_->eof(); query_->next()) {
        addItem(QString::fromStdString(query_->fieldByName(listField_).asString()));
        keys_.push_back(query_->fieldByName(keyField_).value());
        bookmarks_.push_back(query_->bookmark());
    }
    if (query_->bookmarkValid(current)) query_->gotoBookmark(current);
    // Finding the old key moves the query again, to that item's row, replacing the restore above.
    if (!setKeyValue(chosen)) setCurrentIndex(-1);
}

rtl::Variant TDBLookupComboBox::keyValue() const {
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(keys_.size())) return rtl::Variant::null();
    return keys_[static_cast<size_t>(index)];
}

bool TDBLookupComboBox::setKeyValue(const rtl::Variant& key) {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (sameKey(keys_[i], key)) {
            setCurrentIndex(static_cast<int>(i));
            positionQuery();
            return true;
        }
    setCurrentIndex(-1);
    return false;
}

void TDBLookupComboBox::positionQuery() {
    const int index = currentIndex();
    // With no query, a closed query or no selection, the query stays where it is.
    if (!query_ || !query_->active() || index < 0 || index >= static_cast<int>(bookmarks_.size())) return;
    query_->gotoBookmark(bookmarks_[static_cast<size_t>(index)]);
}

}  // namespace controls

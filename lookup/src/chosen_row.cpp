/*
 * Reads the confirmed row's value: confirmedValue rejects a closed query or a position outside
 * 1..fieldCount before reading the current row, and showForChosenValue shows the form modally,
 * reads that value and runs whenConfirmed only on OK, then closes the query.
 */
#include "chosen_row.h"

#include <QPointer>
#include <string>

#include "db/database_error.h"

namespace lookup {

rtl::Variant confirmedValue(db::Query& query, int position) {
    if (!query.active()) throw db::EDatabaseError(0, "Cannot read the chosen row: the query is not open");
    if (position < 1 || position > query.fieldCount())
        throw db::EDatabaseError(0, "Field index out of range: " + std::to_string(position));
    return query.field(position - 1).value();
}

rtl::Variant showForChosenValue(ui::Form& lookup, db::Query& query, int position,
                                const std::function<void()>& whenConfirmed) {
    // Detects a form destroyed during showModal, so its query is never touched afterwards.
    QPointer<ui::Form> alive(&lookup);
    try {
        const bool confirmed = lookup.showModal() == ui::ModalResult::OK;
        if (!alive) return rtl::Variant::null();
        rtl::Variant result = rtl::Variant::null();
        if (confirmed) {
            result = confirmedValue(query, position);
            if (whenConfirmed) whenConfirmed();
        }
        query.close();
        return result;
    } catch (...) {
        if (alive) query.close();
        throw;
    }
}

}  // namespace lookup

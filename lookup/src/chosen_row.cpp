#include "chosen_row.h"

#include <string>

#include "db/database_error.h"

namespace lookup {

rtl::Variant confirmedValue(db::Query& query, int position) {
    if (!query.active()) throw db::EDatabaseError(0, "Cannot read the chosen row: the query is not open");
    if (position < 1 || position > query.fieldCount())
        throw db::EDatabaseError(0, "Field index out of range: " + std::to_string(position));
    return query.field(position - 1).value();
}

}  // namespace lookup

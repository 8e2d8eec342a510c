#pragma once
// Reading the row the user confirmed in a lookup dialog.
#include <functional>

#include "db/query.h"
#include "rtl/variant.h"
#include "ui/form.h"

namespace lookup {

// Field position (1-based) of the query's current row; null on an empty
// result. Throws db::EDatabaseError when the query is not open or the
// position names no field, so a caller's wrong position never passes as null.
rtl::Variant confirmedValue(db::Query& query, int position);

// Shows the lookup modally over its query. Confirmed: confirmedValue of the
// position, then whenConfirmed runs; otherwise null. The query is closed
// afterwards whatever happens, unless the lookup (which owns the query) was
// freed while shown, which also gives null.
rtl::Variant showForChosenValue(ui::Form& lookup, db::Query& query, int position,
                                const std::function<void()>& whenConfirmed = {});

}  // namespace lookup

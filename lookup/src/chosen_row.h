#pragma once
// Reading the row the user confirmed in a lookup dialog.
#include "db/query.h"
#include "rtl/variant.h"

namespace lookup {

// Field position (1-based) of the query's current row; null on an empty
// result. Throws db::EDatabaseError when the query is not open or the
// position names no field, so a caller's wrong position never passes as null.
rtl::Variant confirmedValue(db::Query& query, int position);

}  // namespace lookup

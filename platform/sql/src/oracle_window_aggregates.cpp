// COUNT(DISTINCT x) and MEDIAN as SQLite aggregate and window functions:
// each keeps the values of its frame, so that rows leaving the frame can be
// taken out again.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "oracle_arithmetic.h"
#include "oracle_callbacks.h"
#include "runtime_support.h"

namespace sql::detail {
namespace {

// COUNT(DISTINCT x) as a window function: a multiset of the frame's values.
using DistinctKey = std::variant<double, std::string>;
using DistinctCounts = std::map<DistinctKey, long>;

DistinctCounts* countsOf(sqlite3_context* ctx, bool create) {
    auto** slot = static_cast<DistinctCounts**>(sqlite3_aggregate_context(ctx, create ? sizeof(DistinctCounts*) : 0));
    if (!slot) return nullptr;
    if (!*slot && create) *slot = new DistinctCounts();
    return *slot;
}
DistinctKey keyOf(sqlite3_value* v) {
    int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_value_double(v);
    return rawText(v);
}

// MEDIAN as an aggregate and over a partition: the frame's values kept
// sorted; an even count gives the mean of the two middle values.
using SortedValues = std::multiset<double>;
SortedValues* medianValues(sqlite3_context* ctx, bool create) {
    auto** slot = static_cast<SortedValues**>(sqlite3_aggregate_context(ctx, create ? sizeof(SortedValues*) : 0));
    if (!slot) return nullptr;
    if (!*slot && create) *slot = new SortedValues();
    return *slot;
}

}  // namespace

void distinctStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return;
    if (DistinctCounts* c = countsOf(ctx, true)) ++(*c)[keyOf(argv[0])];
    else sqlite3_result_error_nomem(ctx);
}
void distinctInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return;
    DistinctCounts* c = countsOf(ctx, true);
    if (!c) return;
    auto it = c->find(keyOf(argv[0]));
    if (it != c->end() && --it->second == 0) c->erase(it);
}
void distinctValue(sqlite3_context* ctx) {
    DistinctCounts* c = countsOf(ctx, false);
    sqlite3_result_int64(ctx, c ? static_cast<sqlite3_int64>(c->size()) : 0);
}
void distinctFinal(sqlite3_context* ctx) {
    distinctValue(ctx);
    auto** slot = static_cast<DistinctCounts**>(sqlite3_aggregate_context(ctx, 0));
    if (slot && *slot) {
        delete *slot;
        *slot = nullptr;
    }
}

void medianStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return;
    guarded(ctx, [&] {
        if (SortedValues* v = medianValues(ctx, true)) v->insert(asNumber(argv[0], sessionOf(ctx)));
    });
}
void medianInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return;
    guarded(ctx, [&] {
        SortedValues* v = medianValues(ctx, false);
        if (!v) return;
        auto it = v->find(asNumber(argv[0], sessionOf(ctx)));
        if (it != v->end()) v->erase(it);
    });
}
void medianValue(sqlite3_context* ctx) {
    SortedValues* v = medianValues(ctx, false);
    if (!v || v->empty()) return sqlite3_result_null(ctx);
    auto middle = std::next(v->begin(), static_cast<long>((v->size() - 1) / 2));
    if (v->size() % 2) return resultNumber(ctx, *middle);
    double low = *middle, high = *std::next(middle);
    resultNumber(ctx, decimalResult(low + (high - low) / 2, std::max(std::fabs(low), std::fabs(high))));
}
void medianFinal(sqlite3_context* ctx) {
    medianValue(ctx);
    auto** slot = static_cast<SortedValues**>(sqlite3_aggregate_context(ctx, 0));
    if (slot && *slot) {
        delete *slot;
        *slot = nullptr;
    }
}

}  // namespace sql::detail

#include "oracle_listagg.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "runtime_functions.h"
#include "function_registration.h"
#include "runtime_support.h"

namespace sql::detail {

namespace {

constexpr size_t kMaxResultBytes = 4000;

// A sort key as the engine orders values: NULL, then numbers, then text.
using Key = std::variant<std::monostate, double, std::string>;

Key keyOf(sqlite3_value* v, const Session& s) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::monostate{};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
    case SQLITE_BLOB: return asNumber(v, s);
    default: return rawText(v);
    }
}

struct Row {
    std::vector<Key> keys;
    std::string value;
};

// Negative when a sorts before b under the key's direction.
int compareKey(const Key& a, const Key& b, char direction, char nulls) {
    const bool aNull = a.index() == 0, bNull = b.index() == 0;
    if (aNull || bNull) {
        if (aNull && bNull) return 0;
        return (aNull == (nulls == 'F')) ? -1 : 1;
    }
    int order = a.index() != b.index() ? (a.index() < b.index() ? -1 : 1) : (a < b ? -1 : b < a ? 1 : 0);
    return direction == 'D' ? -order : order;
}

struct State {
    std::vector<Row> rows;
    // DISTINCT: each value's row, which holds the keys that sort first.
    std::unordered_map<std::string, size_t> rowOfValue;
    std::string delimiter, directions;
    size_t bytes = 0;
    // The list, once made, for the other rows of a window's partition.
    std::optional<std::string> joined;

    bool sortsBefore(const Row& a, const Row& b) const {
        for (size_t k = 0; k < a.keys.size(); ++k) {
            int c = compareKey(a.keys[k], b.keys[k], directions[2 * k], directions[2 * k + 1]);
            if (c) return c < 0;
        }
        return false;
    }
};

State* stateOf(sqlite3_context* ctx, bool create) {
    auto** slot = static_cast<State**>(sqlite3_aggregate_context(ctx, create ? sizeof(State*) : 0));
    if (!slot) return nullptr;
    if (!*slot && create) *slot = new State();
    return *slot;
}

// With Distinct, a value already listed is not listed again; it keeps the
// place of whichever of its rows sorts first, the earlier row on a tie.
template <bool Distinct>
void step(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 3) return sqlite3_result_error(ctx, "oracle_listagg: arguments", -1);
    if (isNull(argv[0])) return;
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        std::string value = asText(argv[0], s);
        if (value.empty()) return;  // '' is NULL
        State* state = stateOf(ctx, true);
        if (!state) return sqlite3_result_error_nomem(ctx);
        if (state->rows.empty()) {
            state->delimiter = isNull(argv[1]) ? "" : asText(argv[1], s);
            state->directions = rawText(argv[2]);
            if (state->directions.size() != 2 * static_cast<size_t>(argc - 3))
                throw rtl::Exception("oracle_listagg: directions");
        }
        Row row{{}, std::move(value)};
        for (int i = 3; i < argc; ++i) row.keys.push_back(keyOf(argv[i], s));
        state->joined.reset();
        if (Distinct) {
            auto listed = state->rowOfValue.find(row.value);
            if (listed != state->rowOfValue.end()) {
                Row& earlier = state->rows[listed->second];
                if (state->sortsBefore(row, earlier)) earlier.keys = std::move(row.keys);
                return;
            }
        }
        state->bytes += row.value.size() + (state->rows.empty() ? 0 : state->delimiter.size());
        if (state->bytes > kMaxResultBytes) throw rtl::Exception("ORA-01489: result of string concatenation is too long");
        if (Distinct) state->rowOfValue.emplace(row.value, state->rows.size());
        state->rows.push_back(std::move(row));
    });
}

// The list of the rows so far: the aggregate's result, and over a window
// the value of every row of the partition.
void value(sqlite3_context* ctx) {
    State* state = stateOf(ctx, false);
    if (!state) return sqlite3_result_null(ctx);
    if (!state->joined) {
        std::vector<const Row*> order;
        for (const Row& r : state->rows) order.push_back(&r);
        std::stable_sort(order.begin(), order.end(),
                         [state](const Row* a, const Row* b) { return state->sortsBefore(*a, *b); });
        std::string out;
        for (size_t i = 0; i < order.size(); ++i) out += (i ? state->delimiter : "") + order[i]->value;
        state->joined = std::move(out);
    }
    resultText(ctx, *state->joined);
}

void finish(sqlite3_context* ctx) {
    value(ctx);
    if (auto** slot = static_cast<State**>(sqlite3_aggregate_context(ctx, 0))) {
        delete *slot;
        *slot = nullptr;
    }
}

// Oracle's LISTAGG over a window takes a whole partition, from which no row
// ever leaves; the translator emits no other window.
void inverse(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_error(ctx, "ORA-30487: ORDER BY not allowed here", -1);
}

}  // namespace

void registerListagg(sqlite3* db, Session& session) {
    const WindowFunction functions[] = {{runtime::kListagg, -1, step<false>, finish, value, inverse},
                                        {runtime::kListaggDistinct, -1, step<true>, finish, value, inverse}};
    registerFunctions(db, session, functions);
}

}  // namespace sql::detail

#include "oracle_listagg.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "runtime_functions.h"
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

struct State {
    std::vector<Row> rows;
    std::string delimiter, directions;
    size_t bytes = 0;
};

State* stateOf(sqlite3_context* ctx, bool create) {
    auto** slot = static_cast<State**>(sqlite3_aggregate_context(ctx, create ? sizeof(State*) : 0));
    if (!slot) return nullptr;
    if (!*slot && create) *slot = new State();
    return *slot;
}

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
        state->bytes += value.size() + (state->rows.empty() ? 0 : state->delimiter.size());
        if (state->bytes > kMaxResultBytes) throw rtl::Exception("ORA-01489: result of string concatenation is too long");
        Row row{{}, std::move(value)};
        for (int i = 3; i < argc; ++i) row.keys.push_back(keyOf(argv[i], s));
        state->rows.push_back(std::move(row));
    });
}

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

void finish(sqlite3_context* ctx) {
    State* state = stateOf(ctx, false);
    if (!state) return sqlite3_result_null(ctx);
    std::stable_sort(state->rows.begin(), state->rows.end(), [state](const Row& a, const Row& b) {
        for (size_t k = 0; k < a.keys.size(); ++k) {
            int c = compareKey(a.keys[k], b.keys[k], state->directions[2 * k], state->directions[2 * k + 1]);
            if (c) return c < 0;
        }
        return false;
    });
    std::string out;
    for (size_t i = 0; i < state->rows.size(); ++i) out += (i ? state->delimiter : "") + state->rows[i].value;
    resultText(ctx, out);
    delete state;
    *static_cast<State**>(sqlite3_aggregate_context(ctx, 0)) = nullptr;
}

}  // namespace

void registerListagg(sqlite3* db, Session& session) {
    if (sqlite3_create_function_v2(db, runtime::kListagg, -1, SQLITE_UTF8, &session, nullptr, step, finish, nullptr) !=
        SQLITE_OK)
        throw rtl::Exception(std::string("cannot register ") + runtime::kListagg);
}

}  // namespace sql::detail

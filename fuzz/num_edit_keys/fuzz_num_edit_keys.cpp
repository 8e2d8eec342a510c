// A state of the edit and a run of typed characters from the bytes: the first
// byte gives the decimals, the next two the caret and the selection; every
// further byte is a key, and each key leaves the caret and the selection
// inside the text. Reading the text back never fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controls/num_edit_rules.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

// Typed keys: the ones the rules know most of the time, any byte now and then.
QChar keyOf(uint8_t byte) {
    static const char keys[] = {'0', '1', '5', '9', ',', '.', '-', '+', 'a', ' ', 3, 8, 22, 24};
    return byte < 224 ? QChar(keys[byte % sizeof keys]) : QChar(byte);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int decimals = data[0] % 8;
    controls::NumEditState state;
    state.text = controls::formatNumEditValue(static_cast<double>(data[1]) * 1.25 - 100, decimals, data[2] & 1);
    state.caret = data[1] % (state.text.size() + 1);
    state.selectionStart = data[2] % (state.text.size() + 1);
    state.selectionLength = (data[2] >> 4) % (state.text.size() - state.selectionStart + 1);
    for (size_t i = 3; i < size; ++i) {
        const double value = controls::readNumEditValue(state.text, "numEdit");
        const controls::NumEditKeyResult result = controls::applyNumEditKey(state, keyOf(data[i]), decimals, value);
        check(state.caret >= 0 && state.caret <= state.text.size());
        check(state.selectionStart >= 0 && state.selectionLength >= 0 &&
              state.selectionStart + state.selectionLength <= state.text.size());
        // The edit inserts the character that went on, replacing the selection.
        if (!result.key.isNull() && result.key.unicode() >= ' ') {
            state.text.remove(state.selectionStart, state.selectionLength);
            state.caret = state.selectionStart;
            state.text.insert(state.caret, result.key);
            ++state.caret;
            state.selectionStart = state.caret;
            state.selectionLength = 0;
        }
        if (state.text.size() > 64) return 0;  // long enough to have met every rule
    }
    return 0;
}

// Text built-ins, counting characters rather than bytes: CONCAT, CHR, SUBSTR,
// INSTR, UPPER, LOWER, INITCAP, LPAD, RPAD, TRIM, LTRIM, RTRIM, REPLACE and
// LENGTH.
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "oracle_callbacks.h"
#include "rtl/exceptions.h"
#include "runtime_support.h"
#include "utf8_text.h"

namespace sql::detail {
namespace {

template <std::string (*F)(const std::string&)>
ORACLE_FN(mapText) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] { resultText(ctx, F(asText(argv[0], sessionOf(ctx)))); });
}

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        auto text = splitUtf8(asText(argv[0], s));
        long widthValue = boundedArg(argv[1], s, 0, 32768);
        if (widthValue < 1) return sqlite3_result_null(ctx);
        if (widthValue > 32767) throw rtl::Exception("ORA-01428: argument is out of range");
        size_t width = static_cast<size_t>(widthValue);
        auto filler = splitUtf8(argc > 2 ? asText(argv[2], s) : std::string(" "));
        if (text.size() >= width) return resultText(ctx, joinUtf8(text, 0, width));
        std::vector<std::string> fill;
        for (size_t k = 0; fill.size() < width - text.size(); ++k) fill.push_back(filler[k % filler.size()]);
        std::vector<std::string> all = left ? fill : text;
        const auto& tail = left ? text : fill;
        all.insert(all.end(), tail.begin(), tail.end());
        resultText(ctx, joinUtf8(all, 0, all.size()));
    });
}

void trimSet(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        auto text = splitUtf8(asText(argv[0], s));
        auto set = splitUtf8(argc > 1 ? asText(argv[1], s) : std::string(" "));
        auto inSet = [&](const std::string& c) {
            for (const auto& x : set)
                if (x == c) return true;
            return false;
        };
        size_t b = 0, e = text.size();
        if (left) while (b < e && inSet(text[b])) ++b;
        if (right) while (e > b && inSet(text[e - 1])) --e;
        resultText(ctx, joinUtf8(text, b, e - b));
    });
}

}  // namespace

ORACLE_FN(fnConcat) {
    guarded(ctx, [&] {
        std::string out;
        for (int i = 0; i < argc; ++i)
            if (!isNull(argv[i])) out += asText(argv[i], sessionOf(ctx));
        resultText(ctx, out);
    });
}

// CHR(n): the character whose encoding in the database character set
// (UTF-8) is the bytes of n.
ORACLE_FN(fnChr) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        long n = boundedArg(argv[0], sessionOf(ctx), -1, 4294967296L);
        if (n < 0 || n > 4294967295L) throw rtl::Exception("ORA-01428: argument is out of range");
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            if ((n >> shift) != 0 || shift == 0) bytes += static_cast<char>((n >> shift) & 0xFF);
        sqlite3_result_text(ctx, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    });
}

// SUBSTR(text, position [, length]): position 0 is 1, a negative one counts
// from the end; a length below 1 gives NULL.
ORACLE_FN(fnSubstr) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        auto chars = splitUtf8(asText(argv[0], s));
        const long n = static_cast<long>(chars.size());
        long pos = boundedArg(argv[1], s, -n - 1, n + 1);
        if (pos == 0) pos = 1;
        if (pos < 0) pos = n + pos + 1;
        if (pos < 1 || pos > n) return sqlite3_result_null(ctx);
        long len = n - pos + 1;
        if (argc > 2) len = std::min(len, boundedArg(argv[2], s, 0, n + 1));
        if (len < 1) return sqlite3_result_null(ctx);
        resultText(ctx, joinUtf8(chars, static_cast<size_t>(pos - 1), static_cast<size_t>(len)));
    });
}

// INSTR(text, sought [, position [, occurrence]]): the character position of
// the occurrence-th match, 0 when none. A negative position counts back from
// the end and searches backwards from there; position 0 finds nothing. An
// occurrence below 1 is ORA-01428.
ORACLE_FN(fnInstr) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        auto hay = splitUtf8(asText(argv[0], s));
        auto needle = splitUtf8(asText(argv[1], s));
        const long n = static_cast<long>(hay.size()), m = static_cast<long>(needle.size());
        long pos = argc > 2 ? boundedArg(argv[2], s, -n - 1, n + 1) : 1;
        long occurrence = argc > 3 ? boundedArg(argv[3], s, 0, n + 1) : 1;
        if (occurrence < 1) throw rtl::Exception("ORA-01428: argument '" + asText(argv[3], s) + "' is out of range");
        if (pos == 0) return sqlite3_result_int64(ctx, 0);
        auto matchAt = [&](long at) {
            for (long k = 0; k < m; ++k)
                if (hay[static_cast<size_t>(at + k)] != needle[static_cast<size_t>(k)]) return false;
            return true;
        };
        long found = 0;
        if (pos > 0) {
            for (long at = pos - 1; at + m <= n; ++at)
                if (matchAt(at) && ++found == occurrence) return sqlite3_result_int64(ctx, at + 1);
        } else {
            for (long at = std::min(n + pos, n - m); at >= 0; --at)
                if (matchAt(at) && ++found == occurrence) return sqlite3_result_int64(ctx, at + 1);
        }
        sqlite3_result_int64(ctx, 0);
    });
}

ORACLE_FN(fnUpper) { mapText<upperText>(ctx, argc, argv); }
ORACLE_FN(fnLower) { mapText<lowerText>(ctx, argc, argv); }
ORACLE_FN(fnInitcap) { mapText<initcapText>(ctx, argc, argv); }

ORACLE_FN(fnLpad) { pad(ctx, argc, argv, true); }
ORACLE_FN(fnRpad) { pad(ctx, argc, argv, false); }

ORACLE_FN(fnTrim) { trimSet(ctx, argc, argv, true, true); }
ORACLE_FN(fnLtrim) { trimSet(ctx, argc, argv, true, false); }
ORACLE_FN(fnRtrim) { trimSet(ctx, argc, argv, false, true); }

ORACLE_FN(fnReplace) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        std::string text = asText(argv[0], s);
        if (isNull(argv[1])) return resultText(ctx, text);
        std::string from = asText(argv[1], s);
        std::string to = argc > 2 && !isNull(argv[2]) ? asText(argv[2], s) : "";
        std::string out;
        size_t at = 0;
        for (size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size())
            out += text.substr(at, hit - at) + to;
        resultText(ctx, out + text.substr(at));
    });
}

ORACLE_FN(fnLength) {
    (void)argc;
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        auto chars = splitUtf8(asText(argv[0], sessionOf(ctx)));
        if (chars.empty()) return sqlite3_result_null(ctx);
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(chars.size()));
    });
}

}  // namespace sql::detail

#include "oracle_regexp.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <string>

#include "runtime_functions.h"
#include "function_registration.h"
#include "runtime_support.h"

namespace sql::detail {

namespace {

constexpr size_t kMaxPatternBytes = 512;  // Oracle's limit
// Steps and nesting a single match may take: far more than any sound pattern
// needs on text of a column, far less than a second of work.
constexpr uint32_t kMatchLimit = 1'000'000;
constexpr uint32_t kDepthLimit = 10'000;
constexpr uint32_t kHeapLimitKiB = 20'000;

// match_param: i case-insensitive, c case-sensitive (the last of the two
// wins), n '.' matches a newline, m ^ and $ at every line, x blanks in the
// pattern ignored. Anything else is ORA-01760.
uint32_t matchOptions(const std::string& param) {
    uint32_t options = 0;
    for (char c : param) {
        switch (c) {
        case 'i': options |= PCRE2_CASELESS; break;
        case 'c': options &= ~static_cast<uint32_t>(PCRE2_CASELESS); break;
        case 'n': options |= PCRE2_DOTALL; break;
        case 'm': options |= PCRE2_MULTILINE; break;
        case 'x': options |= PCRE2_EXTENDED; break;
        default: throw rtl::Exception("ORA-01760: illegal argument for function");
        }
    }
    return options;
}

struct Compiled {
    std::string pattern;
    uint32_t options = 0;
    pcre2_code* code = nullptr;
    ~Compiled() { pcre2_code_free(code); }
};

std::unique_ptr<Compiled> compile(const std::string& pattern, uint32_t options) {
    if (pattern.size() > kMaxPatternBytes) throw rtl::Exception("ORA-12733: regular expression is too long");
    auto c = std::make_unique<Compiled>();
    c->pattern = pattern;
    c->options = options;
    int error = 0;
    PCRE2_SIZE offset = 0;
    c->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                            options | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!c->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw rtl::Exception("invalid regular expression at position " + std::to_string(offset + 1) + ": " +
                             reinterpret_cast<const char*>(message));
    }
    return c;
}

// The compiled pattern of this call. A pattern that stays the same from row
// to row is compiled once: it is kept with the statement (SQLite's auxiliary
// data of the pattern argument), handed over by keep() at the end of the call.
class PatternOf {
public:
    PatternOf(sqlite3_context* ctx, int argument, const std::string& pattern, uint32_t options)
        : ctx_(ctx), argument_(argument) {
        auto* kept = static_cast<Compiled*>(sqlite3_get_auxdata(ctx, argument));
        if (kept && kept->pattern == pattern && kept->options == options) {
            compiled_ = kept;
        } else {
            fresh_ = compile(pattern, options);
            compiled_ = fresh_.get();
        }
    }
    const pcre2_code* code() const { return compiled_->code; }
    void keep() {
        if (fresh_)
            sqlite3_set_auxdata(ctx_, argument_, fresh_.release(), [](void* p) { delete static_cast<Compiled*>(p); });
    }

private:
    sqlite3_context* ctx_;
    int argument_;
    std::unique_ptr<Compiled> fresh_;
    Compiled* compiled_ = nullptr;
};

pcre2_match_context* limitedContext() {
    thread_local std::unique_ptr<pcre2_match_context, void (*)(pcre2_match_context*)> context = [] {
        std::unique_ptr<pcre2_match_context, void (*)(pcre2_match_context*)> c(pcre2_match_context_create(nullptr),
                                                                              pcre2_match_context_free);
        pcre2_set_match_limit(c.get(), kMatchLimit);
        pcre2_set_depth_limit(c.get(), kDepthLimit);
        pcre2_set_heap_limit(c.get(), kHeapLimitKiB);
        return c;
    }();
    return context.get();
}

// The successive matches of a pattern in a text from a byte offset on, as
// Oracle counts occurrences: each search starts where the last match ended,
// one character further after an empty match.
class Matches {
public:
    Matches(const pcre2_code* code, const std::string& text, size_t from)
        : code_(code), text_(text), at_(from), data_(pcre2_match_data_create_from_pattern(code, nullptr)) {
        if (!data_) throw rtl::Exception("out of memory");
    }
    ~Matches() { pcre2_match_data_free(data_); }
    Matches(const Matches&) = delete;
    Matches& operator=(const Matches&) = delete;

    bool next() {
        if (at_ > text_.size()) return false;
        int rc = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text_.data()), text_.size(), at_, 0, data_,
                             limitedContext());
        if (rc == PCRE2_ERROR_NOMATCH) return false;
        if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
            throw rtl::Exception("regular expression needs too much backtracking on this text");
        if (rc < 0) throw rtl::Exception("regular expression match failed (" + std::to_string(rc) + ")");
        const PCRE2_SIZE* v = pcre2_get_ovector_pointer(data_);
        groups_ = pcre2_get_ovector_count(data_);
        ovector_ = v;
        at_ = v[1] > v[0] ? v[1] : nextCharacter(v[1]);
        return true;
    }
    // Byte range of group g of the current match (0 the whole match); false
    // when the group does not exist or took no part.
    bool group(uint32_t g, size_t& begin, size_t& end) const {
        if (g >= groups_ || ovector_[2 * g] == PCRE2_UNSET) return false;
        begin = ovector_[2 * g];
        end = ovector_[2 * g + 1];
        return true;
    }

private:
    size_t nextCharacter(size_t at) const {
        ++at;
        while (at < text_.size() && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) ++at;
        return at;
    }

    const pcre2_code* code_;
    const std::string& text_;
    size_t at_;
    pcre2_match_data* data_;
    const PCRE2_SIZE* ovector_ = nullptr;
    uint32_t groups_ = 0;
};

// Character position (from 1) <-> byte offset in UTF-8 text.
size_t byteOffset(const std::string& text, long position) {
    size_t at = 0;
    for (long chars = 1; chars < position && at < text.size(); ++chars) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return position <= 1 ? 0 : (at < text.size() ? at : text.size() + 1);
}
long characterPosition(const std::string& text, size_t offset) {
    long chars = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++chars;
    return chars;
}

// Optional arguments: absent gives the default; a position or occurrence
// outside its range is ORA-01428.
long countArg(int argc, sqlite3_value** argv, int index, long fallback, long lowest, const Session& s) {
    if (index >= argc) return fallback;
    long v = boundedArg(argv[index], s, lowest - 1, 1L << 40);
    if (v < lowest) throw rtl::Exception("ORA-01428: argument '" + asText(argv[index], s) + "' is out of range");
    return v;
}
uint32_t optionsArg(int argc, sqlite3_value** argv, int index) {
    return index < argc && !isNull(argv[index]) ? matchOptions(rawText(argv[index])) : 0;
}
bool nullAmong(int argc, sqlite3_value** argv, std::initializer_list<int> indexes) {
    for (int i : indexes)
        if (i < argc && isNull(argv[i])) return true;
    return false;
}

bool arity(sqlite3_context* ctx, int argc, int lo, int hi) {
    if (argc >= lo && argc <= hi) return true;
    sqlite3_result_error(ctx, "ORA-00909: invalid number of arguments", -1);
    return false;
}

// REGEXP_LIKE(text, pattern [, match_param]): 1 when the pattern matches
// anywhere in the text, 0 when not, NULL when either is NULL.
void fnRegexpLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!arity(ctx, argc, 2, 3)) return;
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const std::string text = asText(argv[0], sessionOf(ctx));
        PatternOf pattern(ctx, 1, asText(argv[1], sessionOf(ctx)), optionsArg(argc, argv, 2));
        Matches m(pattern.code(), text, 0);
        sqlite3_result_int(ctx, m.next() ? 1 : 0);
        pattern.keep();
    });
}

// REGEXP_COUNT(text, pattern [, position [, match_param]]): the matches from
// the position on, none overlapping.
void fnRegexpCount(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!arity(ctx, argc, 2, 4)) return;
    if (anyNull(2, argv) || nullAmong(argc, argv, {2})) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        const std::string text = asText(argv[0], s);
        const long position = countArg(argc, argv, 2, 1, 1, s);
        PatternOf pattern(ctx, 1, asText(argv[1], s), optionsArg(argc, argv, 3));
        Matches m(pattern.code(), text, byteOffset(text, position));
        sqlite3_int64 count = 0;
        while (m.next()) ++count;
        sqlite3_result_int64(ctx, count);
        pattern.keep();
    });
}

// REGEXP_INSTR(text, pattern [, position [, occurrence [, return_option
// [, match_param [, subexpression]]]]]): the character position where the
// occurrence-th match (or its subexpression) starts, or just after it ends
// with return_option 1; 0 when there is none.
void fnRegexpInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!arity(ctx, argc, 2, 7)) return;
    if (anyNull(2, argv) || nullAmong(argc, argv, {2, 3, 4, 6})) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        const std::string text = asText(argv[0], s);
        const long position = countArg(argc, argv, 2, 1, 1, s);
        const long occurrence = countArg(argc, argv, 3, 1, 1, s);
        const long returnEnd = countArg(argc, argv, 4, 0, 0, s);
        const long subexpression = countArg(argc, argv, 6, 0, 0, s);
        if (returnEnd > 1 || subexpression > 9)
            throw rtl::Exception("ORA-01428: argument is out of range");
        PatternOf pattern(ctx, 1, asText(argv[1], s), optionsArg(argc, argv, 5));
        Matches m(pattern.code(), text, byteOffset(text, position));
        long found = 0;
        sqlite3_int64 result = 0;
        while (m.next()) {
            if (++found < occurrence) continue;
            size_t begin, end;
            if (m.group(static_cast<uint32_t>(subexpression), begin, end))
                result = characterPosition(text, returnEnd ? end : begin);
            break;
        }
        sqlite3_result_int64(ctx, result);
        pattern.keep();
    });
}

// REGEXP_SUBSTR(text, pattern [, position [, occurrence [, match_param
// [, subexpression]]]]): the occurrence-th match or its subexpression; NULL
// when there is none.
void fnRegexpSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!arity(ctx, argc, 2, 6)) return;
    if (anyNull(2, argv) || nullAmong(argc, argv, {2, 3, 5})) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        const std::string text = asText(argv[0], s);
        const long position = countArg(argc, argv, 2, 1, 1, s);
        const long occurrence = countArg(argc, argv, 3, 1, 1, s);
        const long subexpression = countArg(argc, argv, 5, 0, 0, s);
        if (subexpression > 9) throw rtl::Exception("ORA-01428: argument is out of range");
        PatternOf pattern(ctx, 1, asText(argv[1], s), optionsArg(argc, argv, 4));
        Matches m(pattern.code(), text, byteOffset(text, position));
        std::string result;
        for (long found = 0; m.next();) {
            if (++found < occurrence) continue;
            size_t begin, end;
            if (m.group(static_cast<uint32_t>(subexpression), begin, end)) result = text.substr(begin, end - begin);
            break;
        }
        resultText(ctx, result);
        pattern.keep();
    });
}

// The replacement of one match: \1 to \9 are its subexpressions, \\ a
// backslash; any other character stands for itself.
std::string expand(const std::string& replacement, const Matches& m, const std::string& text) {
    std::string out;
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c == '\\' && i + 1 < replacement.size()) {
            char d = replacement[i + 1];
            if (d >= '1' && d <= '9') {
                size_t begin, end;
                if (m.group(static_cast<uint32_t>(d - '0'), begin, end)) out += text.substr(begin, end - begin);
                ++i;
                continue;
            }
            if (d == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// REGEXP_REPLACE(text, pattern [, replacement [, position [, occurrence
// [, match_param]]]]): every match from the position on (occurrence 0, the
// default) or only the occurrence-th replaced; no replacement deletes. A NULL
// pattern leaves the text as it is.
void fnRegexpReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (!arity(ctx, argc, 2, 6)) return;
    if (isNull(argv[0]) || nullAmong(argc, argv, {3, 4})) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Session& s = sessionOf(ctx);
        const std::string text = asText(argv[0], s);
        if (isNull(argv[1])) return resultText(ctx, text);
        const std::string replacement = argc > 2 && !isNull(argv[2]) ? asText(argv[2], s) : std::string();
        const long position = countArg(argc, argv, 3, 1, 1, s);
        const long occurrence = countArg(argc, argv, 4, 0, 0, s);
        PatternOf pattern(ctx, 1, asText(argv[1], s), optionsArg(argc, argv, 5));
        Matches m(pattern.code(), text, byteOffset(text, position));
        std::string out;
        size_t copied = 0;
        for (long found = 0; m.next();) {
            if (occurrence != 0 && ++found != occurrence) continue;
            size_t begin = 0, end = 0;
            m.group(0, begin, end);
            out += text.substr(copied, begin - copied) + expand(replacement, m, text);
            copied = end;
            if (occurrence != 0) break;
        }
        resultText(ctx, out + text.substr(std::min(copied, text.size())));
        pattern.keep();
    });
}

}  // namespace

void registerRegexpFunctions(sqlite3* db, Session& session) {
    const ScalarFunction functions[] = {{runtime::kRegexpLike, -1, fnRegexpLike},
                                        {runtime::kRegexpCount, -1, fnRegexpCount},
                                        {runtime::kRegexpInstr, -1, fnRegexpInstr},
                                        {runtime::kRegexpSubstr, -1, fnRegexpSubstr},
                                        {runtime::kRegexpReplace, -1, fnRegexpReplace}};
    registerFunctions(db, session, functions);
}

}  // namespace sql::detail

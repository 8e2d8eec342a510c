/*
 * Parses and formats connection strings of the form driver:target;name=value;name. splitDriverName
 * cuts off the driver name at the first colon. parseConnectionDetails then drives the private
 * Reader over the rest: the first part is always the target, and each later part is a name with an
 * optional value. formatConnectionString writes the parts back, with the target and every value
 * quoted by quoteConnectionValue, whose doubled quotes Reader reads back as single ones.
 */
#include "db/connection_string.h"

#include <algorithm>
#include <cctype>

#include "db/database_error.h"
#include "rtl/text.h"

namespace db {
namespace {

// Every parse failure goes through here, so each one carries error code 0 and the same prefix.
[[noreturn]] void malformed(const std::string& why) {
    throw EDatabaseError(0, "Malformed connection string: " + why);
}

// Counts every byte up to and including space as blank, control characters too; the cast keeps
// bytes above 127 from comparing as negative and so counting as blank.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Reads one target or value from pos up to the next ';' (consumed) or the end.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }

    // A name of an option: up to '=' or ';', trimmed.
    std::string name() {
        // When neither '=' nor ';' follows, substr with npos takes the rest of the text and pos_
        // moves to the end. Otherwise pos_ stops on the delimiter, so accept('=') or endOfPart can
        // consume it. Example: "user=X" read from 0 gives "user" and leaves pos_ at 4.
        const size_t end = text_.find_first_of("=;", pos_);
        const std::string out = rtl::trim(text_.substr(pos_, end == std::string_view::npos ? end : end - pos_));
        pos_ = end == std::string_view::npos ? text_.size() : end;
        return out;
    }
    // Consumes c only when it is the very next character; no blanks are skipped first.
    bool accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // A value up to ';' or the end, quoted or not; the ';' stays.
    std::string value() {
        skipBlanks();
        // A value whose first non-blank character is '"' is read as quoted text; any other value
        // runs to the next ';' and is trimmed, so only a quoted value can hold ';'.
        if (pos_ < text_.size() && text_[pos_] == '"') return quoted();
        const size_t end = text_.find(';', pos_);
        const std::string out = rtl::trim(text_.substr(pos_, end == std::string_view::npos ? end : end - pos_));
        pos_ = end == std::string_view::npos ? text_.size() : end;
        return out;
    }
    // After a part: the end or ';'.
    void endOfPart(int part) {
        // After an unquoted value pos_ already sits on ';' or the end, so this only consumes the
        // ';'; after a quoted one, only blanks may precede it.
        skipBlanks();
        if (!atEnd() && !accept(';')) malformed("text after the closing quote of part " + std::to_string(part));
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    }
    // Starts just past the opening quote; a doubled quote yields one quote and a single one
    // closes. Example: "a""b" gives a"b with pos_ past the closing quote.
    std::string quoted() {
        std::string out;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            if (text_[pos_] != '"') {
                out += text_[pos_];
            } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                out += '"';
                ++pos_;
            } else {
                ++pos_;
                return out;
            }
        }
        // Reached only when the text ends before a closing quote.
        malformed("a quote is not closed");
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

// Searches from the back, so when a name repeats, the last option wins; returns null when no name
// matches.
const ConnectionOption* ConnectionString::option(std::string_view name) const {
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (rtl::sameText(it->name, name)) return &*it;
    return nullptr;
}

ConnectionString parseConnectionDetails(std::string_view details) {
    ConnectionString parts;
    Reader reader(details);
    // The first part is always the target, even when it is empty: ";user=X" gives an empty target
    // and one option.
    parts.target = reader.value();
    int part = 1;
    reader.endOfPart(part);
    while (!reader.atEnd()) {
        ++part;
        ConnectionOption option;
        option.name = reader.name();
        // Without '=' the value stays unset, and formatting writes the name back bare.
        if (reader.accept('=')) option.value = reader.value();
        reader.endOfPart(part);
        if (option.name.empty()) {
            if (option.value) malformed("part " + std::to_string(part) + " has a value but no name");
            continue;  // an empty part, as in "a.db;;user=X" or a trailing ';'
        }
        parts.options.push_back(std::move(option));
    }
    return parts;
}

DriverAndDetails splitDriverName(std::string_view text) {
    // Example: "sqlite:a.db" gives driver "sqlite" and details "a.db"; "a.db", ":a.db" and
    // "my-db:x" all throw.
    const size_t colon = text.find(':');
    const auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const std::string_view name = text.substr(0, colon);
    if (colon == std::string_view::npos || name.empty() || !std::all_of(name.begin(), name.end(), nameChar))
        throw EDatabaseError(0, "Connection string without a driver name (expected <driver>:<details>)");
    // A colon at the very end gives empty details.
    return {std::string(name), text.substr(colon + 1)};
}

ConnectionString parseConnectionString(std::string_view text) {
    const DriverAndDetails split = splitDriverName(text);
    ConnectionString parts = parseConnectionDetails(split.details);
    // The driver is set after parsing because the details never contain it.
    parts.driver = split.driver;
    return parts;
}

// Always quotes, even where not needed, doubling each '"': a"b becomes "a""b", which Reader's
// quoted() reads back as a"b.
std::string quoteConnectionValue(std::string_view value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string formatConnectionString(const ConnectionString& parts) {
    // Options keep their order and duplicates, so a repeated name still resolves to the last one
    // when the result is parsed again; names are written as they stand.
    std::string out = parts.driver + ":" + quoteConnectionValue(parts.target);
    for (const ConnectionOption& o : parts.options) {
        out += ";" + o.name;
        if (o.value) out += "=" + quoteConnectionValue(*o.value);
    }
    return out;
}

}  // namespace db

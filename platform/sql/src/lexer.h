#pragma once
// Tokens of an Oracle SQL or PL/SQL text. Comments are skipped; positions are
// kept for error messages and byte offsets for the text of expressions.
#include <string>
#include <string_view>
#include <vector>

#include "sql/translation_error.h"

namespace sql::detail {

enum class Tok { Ident, QuotedIdent, String, Number, Bind, Op, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;  // identifiers upper-cased; strings without quotes; binds upper-cased without ':'
    SourcePos pos;
    size_t begin = 0;  // byte offsets in the source
    size_t end = 0;
    bool reserved = false;  // an identifier that ends an expression instead of naming an alias

    bool isWord(std::string_view w) const { return kind == Tok::Ident && same(w); }
    bool isOp(std::string_view o) const { return kind == Tok::Op && same(o); }

private:
    // Most tests fail on the first character: check it before comparing.
    bool same(std::string_view w) const {
        return text.size() == w.size() && !w.empty() && text[0] == w[0] && std::string_view(text) == w;
    }
};

// Throws TranslationError for an unterminated string, quoted name or comment,
// and for a character outside the language.
std::vector<Token> tokenize(std::string_view text);

}  // namespace sql::detail

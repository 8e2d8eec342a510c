#include "lexer.h"

#include <unordered_set>

#include "rtl/text.h"


namespace sql::detail {
namespace {

// ASCII classes by hand: the C library's versions go through the locale.
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool identStart(unsigned char c) { return isAlpha(c) || c >= 0x80; }
bool identPart(unsigned char c) {
    return isAlpha(c) || isDigit(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

// Words that end an expression or a select item instead of naming an alias.
const std::unordered_set<std::string>& reservedWords() {
    static const std::unordered_set<std::string> words = {
        "ALL", "AND", "AS", "ASC", "BETWEEN", "BY", "CASE", "CONNECT", "CROSS", "DESC",
        "DISTINCT", "ELSE", "END", "ESCAPE", "EXISTS", "FOR", "FROM", "FULL", "GROUP",
        "HAVING", "IN", "INNER", "INTERSECT", "INTO", "IS", "JOIN", "LEFT", "LIKE", "MINUS",
        "NATURAL", "NOT", "NULL", "NULLS", "ON", "OR", "ORDER", "OVER", "PARTITION", "PRIOR",
        "RIGHT", "SELECT", "SET", "START", "THEN", "UNION", "USING", "VALUES", "WHEN", "WHERE",
        "WITH"};
    return words;
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : s_(text) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        out.reserve(s_.size() / 4 + 16);
        for (;;) {
            skipBlanksAndComments();
            Token t;
            t.pos = pos();
            t.begin = i_;
            if (i_ >= s_.size()) {
                t.kind = Tok::End;
                t.end = i_;
                out.push_back(t);
                return out;
            }
            lexOne(t);
            t.end = i_;
            out.push_back(std::move(t));
        }
    }

private:
    SourcePos pos() const { return {line_, static_cast<int>(i_ - lineStart_) + 1}; }
    char peek(size_t k = 0) const { return i_ + k < s_.size() ? s_[i_ + k] : '\0'; }
    void advance() {
        if (s_[i_] == '\n') {
            ++line_;
            lineStart_ = i_ + 1;
        }
        ++i_;
    }

    void skipBlanksAndComments() {
        for (;;) {
            while (i_ < s_.size() && isBlank(static_cast<unsigned char>(s_[i_]))) advance();
            if (peek() == '-' && peek(1) == '-') {
                while (i_ < s_.size() && s_[i_] != '\n') advance();
            } else if (peek() == '/' && peek(1) == '*') {
                SourcePos start = pos();
                advance();
                advance();
                while (i_ < s_.size() && !(peek() == '*' && peek(1) == '/')) advance();
                if (i_ >= s_.size()) throw TranslationError("unterminated comment", start);
                advance();
                advance();
            } else {
                return;
            }
        }
    }

    void lexOne(Token& t) {
        unsigned char c = static_cast<unsigned char>(peek());
        if (identStart(c)) {
            size_t b = i_;
            while (i_ < s_.size() && identPart(static_cast<unsigned char>(s_[i_]))) advance();
            t.kind = Tok::Ident;
            t.text = rtl::upperCase(s_.substr(b, i_ - b));
            t.reserved = reservedWords().count(t.text) > 0;
        } else if (c == '"') {
            advance();
            size_t b = i_;
            while (i_ < s_.size() && s_[i_] != '"') advance();
            if (i_ >= s_.size()) throw TranslationError("unterminated quoted identifier", t.pos);
            t.kind = Tok::QuotedIdent;
            t.text = std::string(s_.substr(b, i_ - b));
            advance();
            if (t.text.empty()) throw TranslationError("empty quoted identifier", t.pos);
        } else if (c == '\'') {
            advance();
            std::string v;
            for (;;) {
                if (i_ >= s_.size()) throw TranslationError("ORA-01756: quoted string not properly terminated", t.pos);
                if (s_[i_] == '\'') {
                    if (peek(1) == '\'') {
                        v += '\'';
                        advance();
                        advance();
                        continue;
                    }
                    advance();
                    break;
                }
                v += s_[i_];
                advance();
            }
            t.kind = Tok::String;
            t.text = std::move(v);
        } else if (isDigit(c) || (c == '.' && isDigit(static_cast<unsigned char>(peek(1))))) {
            size_t b = i_;
            while (isDigit(static_cast<unsigned char>(peek()))) advance();
            if (peek() == '.' && peek(1) != '.') {
                advance();
                while (isDigit(static_cast<unsigned char>(peek()))) advance();
            }
            if ((peek() == 'e' || peek() == 'E') &&
                (isDigit(static_cast<unsigned char>(peek(1))) ||
                 ((peek(1) == '+' || peek(1) == '-') && isDigit(static_cast<unsigned char>(peek(2)))))) {
                advance();
                if (peek() == '+' || peek() == '-') advance();
                while (isDigit(static_cast<unsigned char>(peek()))) advance();
            }
            t.kind = Tok::Number;
            t.text = std::string(s_.substr(b, i_ - b));
        } else if (c == ':' && (identStart(static_cast<unsigned char>(peek(1))) ||
                                isDigit(static_cast<unsigned char>(peek(1))))) {
            advance();
            size_t b = i_;
            while (i_ < s_.size() && identPart(static_cast<unsigned char>(s_[i_]))) advance();
            t.kind = Tok::Bind;
            t.text = rtl::upperCase(s_.substr(b, i_ - b));
        } else {
            static constexpr std::string_view twoChar[] = {"||", "<>", "!=", "^=", "<=", ">=", ":="};
            t.kind = Tok::Op;
            for (std::string_view op : twoChar) {
                if (peek() == op[0] && peek(1) == op[1]) {
                    t.text = std::string(op);
                    advance();
                    advance();
                    return;
                }
            }
            static const std::string_view single = "(),.;=<>+-*/";
            if (single.find(static_cast<char>(c)) == std::string_view::npos)
                throw TranslationError(std::string("ORA-00911: invalid character '") + static_cast<char>(c) + "'",
                                       t.pos);
            t.text = std::string(1, static_cast<char>(c));
            advance();
        }
    }

    std::string_view s_;
    size_t i_ = 0;
    int line_ = 1;
    size_t lineStart_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) { return Lexer(text).run(); }

}  // namespace sql::detail

#include "lexer.h"

#include <cctype>

namespace sql::detail {
namespace {

bool identStart(unsigned char c) { return std::isalpha(c) || c >= 0x80; }
bool identPart(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

class Lexer {
public:
    explicit Lexer(std::string_view text) : s_(text) {}

    std::vector<Token> run() {
        std::vector<Token> out;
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
            while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) advance();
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
            t.text = upperAscii(s_.substr(b, i_ - b));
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
                if (i_ >= s_.size()) throw TranslationError("unterminated string literal", t.pos);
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
        } else if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(peek(1))))) {
            size_t b = i_;
            while (std::isdigit(static_cast<unsigned char>(peek()))) advance();
            if (peek() == '.' && peek(1) != '.') {
                advance();
                while (std::isdigit(static_cast<unsigned char>(peek()))) advance();
            }
            if ((peek() == 'e' || peek() == 'E') &&
                (std::isdigit(static_cast<unsigned char>(peek(1))) ||
                 ((peek(1) == '+' || peek(1) == '-') && std::isdigit(static_cast<unsigned char>(peek(2)))))) {
                advance();
                if (peek() == '+' || peek() == '-') advance();
                while (std::isdigit(static_cast<unsigned char>(peek()))) advance();
            }
            t.kind = Tok::Number;
            t.text = std::string(s_.substr(b, i_ - b));
        } else if (c == ':' && (identStart(static_cast<unsigned char>(peek(1))) ||
                                std::isdigit(static_cast<unsigned char>(peek(1))))) {
            advance();
            size_t b = i_;
            while (i_ < s_.size() && identPart(static_cast<unsigned char>(s_[i_]))) advance();
            t.kind = Tok::Bind;
            t.text = upperAscii(s_.substr(b, i_ - b));
        } else {
            static const char* const twoChar[] = {"||", "<>", "!=", "^=", "<=", ">=", ":="};
            t.kind = Tok::Op;
            for (const char* op : twoChar) {
                if (peek() == op[0] && peek(1) == op[1]) {
                    t.text = op;
                    advance();
                    advance();
                    return;
                }
            }
            static const std::string_view single = "(),.;=<>+-*/";
            if (single.find(static_cast<char>(c)) == std::string_view::npos)
                throw TranslationError(std::string("unexpected character '") + static_cast<char>(c) + "'",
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

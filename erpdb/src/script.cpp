#include "erpdb/script.h"

#include "rtl/text.h"

namespace erpdb {
namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Where the first character of code (not blank, not comment) of a line is,
// or npos; inComment carries an open "/*" from line to line.
size_t firstCode(std::string_view line, bool& inComment) {
    size_t i = 0;
    while (i < line.size()) {
        if (inComment) {
            const auto end = line.find("*/", i);
            if (end == std::string_view::npos) return std::string_view::npos;
            inComment = false;
            i = end + 2;
        } else if (isBlank(line[i])) {
            ++i;
        } else if (line.substr(i, 2) == "--") {
            return std::string_view::npos;
        } else if (line.substr(i, 2) == "/*") {
            inComment = true;
            i += 2;
        } else {
            return i;
        }
    }
    return std::string_view::npos;
}

bool startsBlock(std::string_view code) {
    for (std::string_view word : {"BEGIN", "DECLARE"})
        if (code.size() >= word.size() && rtl::sameText(code.substr(0, word.size()), word) &&
            (code.size() == word.size() || isBlank(code[word.size()])))
            return true;
    return false;
}

// The statement being gathered. What is known of it (whether it holds code,
// whether it is a block) is settled line by line, never by reading it all
// again, so a long statement costs linear time.
class Gathering {
public:
    explicit Gathering(std::vector<ScriptStatement>& out) : out_(out) {}

    void addLine(std::string_view line, int lineNo) {
        if (!hasCode_) startLine_ = lineNo;
        const std::string trimmed = rtl::trim(line);
        if (trimmed == "/") return flush();
        if (!text_.empty()) text_ += '\n';
        text_ += line;
        const bool commentBefore = inComment_;
        const bool codeBefore = hasCode_;
        if (!hasCode_) {
            const size_t code = firstCode(line, inComment_);
            hasCode_ = code != std::string_view::npos;
            if (hasCode_) block_ = startsBlock(line.substr(code));
        }
        if (block_ || trimmed.empty() || trimmed.back() != ';') return;
        // The ';' that ends a statement is not sent; a line that was code
        // only through it leaves no statement.
        const size_t semicolon = line.find_last_of(';');
        text_.erase(text_.size() - (line.size() - semicolon));
        if (!codeBefore) {
            bool inComment = commentBefore;
            hasCode_ = firstCode(line.substr(0, semicolon), inComment) != std::string_view::npos;
        }
        flush();
    }

    void flush() {
        if (hasCode_) out_.push_back({text_, startLine_});
        text_.clear();
        hasCode_ = block_ = inComment_ = false;
    }

private:
    std::vector<ScriptStatement>& out_;
    std::string text_;
    int startLine_ = 1;
    bool hasCode_ = false;
    bool block_ = false;
    bool inComment_ = false;
};

}  // namespace

std::vector<ScriptStatement> splitScript(std::string_view script) {
    std::vector<ScriptStatement> out;
    Gathering gathering(out);
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= script.size()) {
        size_t end = script.find('\n', pos);
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        gathering.addLine(line, ++lineNo);
    }
    gathering.flush();
    return out;
}

}  // namespace erpdb

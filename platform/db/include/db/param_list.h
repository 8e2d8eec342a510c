#pragma once
// A parameter list of "NAME=value" lines, as the database component keeps it.
// Names match without regard to case; the first line with a name wins.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

class ParamList {
public:
    ParamList() = default;
    explicit ParamList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    const std::vector<std::string>& lines() const { return lines_; }
    // Replaces every line with the lines of a text (CR LF, LF or CR breaks);
    // an empty text empties the list.
    void setText(std::string_view text);
    std::string text() const;  // lines each followed by CR LF
    void clear() { lines_.clear(); }
    void add(std::string line) { lines_.push_back(std::move(line)); }

    std::optional<std::string> value(std::string_view name) const;
    std::string valueOr(std::string_view name, std::string fallback) const;
    // Replaces the line of the name, or adds one.
    void setValue(std::string_view name, std::string_view value);

private:
    std::vector<std::string> lines_;
};

}  // namespace db

#pragma once
// The grid layer's localizer: replaces the grid controls' own captions and
// messages (filter panels, menus, navigator hints) with the texts of one
// language from a translation file.
//
// The file is made of language sections: a "[Language name]" line followed by
// "IDENTIFIER=text" lines; blank lines and lines starting with ";" or "#" are
// ignored. A text may be wrapped in double quotes to keep blanks at its ends.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"

namespace grid {

class ELocalizerError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* className() const noexcept override { return "ELocalizerError"; }
};

class Localizer {
public:
    // Reads the file; throws ELocalizerError for an unreadable or malformed
    // file (naming the file and the line). A failed load keeps what was loaded
    // before.
    void loadFromFile(const std::string& path);
    void loadFromText(std::string_view text, const std::string& origin = "text");

    const std::vector<std::string>& languages() const { return languageNames_; }
    // Selects a language by its index in the file (counted from 0); throws
    // ELocalizerError when there is no such language.
    void setLanguageIndex(int index);
    int languageIndex() const { return languageIndex_; }

    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // The text of the active language for an identifier, or the built-in text
    // when inactive or not translated.
    std::string text(std::string_view identifier, std::string_view builtIn) const;

private:
    std::vector<std::string> languageNames_;
    std::vector<std::map<std::string, std::string, std::less<>>> texts_;
    int languageIndex_ = -1;
    bool active_ = false;
};

}  // namespace grid

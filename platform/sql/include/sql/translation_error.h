#pragma once
// Raised when an Oracle text cannot be translated: a syntax error or a
// construct outside the supported subset. The message names the construct and
// its line:column in the Oracle text.
#include <cstddef>
#include <string>

#include "rtl/exceptions.h"

namespace sql {

struct SourcePos {
    int line = 1;
    int column = 1;
};

class TranslationError : public rtl::Exception {
public:
    TranslationError(const std::string& what, SourcePos pos)
        : rtl::Exception(what + " at " + std::to_string(pos.line) + ":" +
                         std::to_string(pos.column)),
          pos_(pos) {}
    const char* className() const noexcept override { return "ETranslationError"; }
    SourcePos position() const { return pos_; }

private:
    SourcePos pos_;
};

}  // namespace sql

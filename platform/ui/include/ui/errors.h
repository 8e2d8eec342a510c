#pragma once
#include "rtl/exceptions.h"

namespace ui {

// A form description that names a handler or component that does not exist,
// or adds a component twice. The message names the form and the name.
class EDescriptionError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* className() const noexcept override { return "EDescriptionError"; }
};

// Misuse of a form at run time (modal display of a form already modal).
class EInvalidOperation : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* className() const noexcept override { return "EInvalidOperation"; }
};

}  // namespace ui

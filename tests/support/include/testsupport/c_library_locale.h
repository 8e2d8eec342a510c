#pragma once
// The C library's locale of the whole process, set for a scope, as a Qt
// application sets it from the user's environment at start-up. Tests use it
// to run the same case under Brazilian settings and under "C" in one binary,
// whatever locale the suite itself was started in.
#include <clocale>
#include <stdexcept>
#include <string>

namespace testsupport {

inline constexpr const char* kBrazilianLocale = "pt_BR.UTF-8";
inline constexpr const char* kCLocale = "C.UTF-8";

class ScopedCLibraryLocale {
public:
    // Throws when the machine lacks the locale (generate it with locale-gen).
    explicit ScopedCLibraryLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        if (!std::setlocale(LC_ALL, name))
            throw std::runtime_error(std::string("the locale ") + name + " is not installed (locale-gen)");
    }
    ~ScopedCLibraryLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ScopedCLibraryLocale(const ScopedCLibraryLocale&) = delete;
    ScopedCLibraryLocale& operator=(const ScopedCLibraryLocale&) = delete;

private:
    std::string saved_;
};

}  // namespace testsupport

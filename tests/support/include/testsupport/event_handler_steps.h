#pragma once
// Test steps that run inside a window's modal loop are called from Qt's event
// dispatch (a timer), and no exception may cross it: Qt gives up on the
// process, and the whole test binary dies with a segmentation fault instead
// of reporting what went wrong. Every such callback of a test runs its steps
// through runInEventHandler, the one place that keeps exceptions on this side:
// one that escapes the steps fails the current test with its message, and the
// caller goes on (closes the window, so the modal loop ends).
#include <gtest/gtest.h>

#include <exception>
#include <functional>

namespace testsupport {

inline void runInEventHandler(const std::function<void()>& steps) {
    try {
        steps();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "a test step inside the event loop threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "a test step inside the event loop threw an exception of unknown type";
    }
}

}  // namespace testsupport

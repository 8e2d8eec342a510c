// Any bytes must load as a layout or fail with LayoutError: no crash, no
// hang, no other exception.
#include <QByteArray>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "report/error.h"
#include "report/layout_loader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Fonts of the model may ask for the font database.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        report::loadLayout(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), "fuzz");
    } catch (const report::LayoutError&) {
    }
    return 0;
}

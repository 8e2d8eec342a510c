#include "ui/gui_application.h"

#include <QApplication>
#include <memory>

#include "ui/errors.h"

namespace ui {

namespace {
std::unique_ptr<QApplication> created;
int argc = 1;
char programName[] = "offal-module";
char* argv[] = {programName, nullptr};
}  // namespace

QApplication* ensureGuiApplication() {
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        auto* gui = qobject_cast<QApplication*>(existing);
        if (!gui) throw EInvalidOperation("the process runs a non-GUI Qt application; windows cannot be shown");
        return gui;
    }
    created = std::make_unique<QApplication>(argc, argv);
    return created.get();
}

bool ownsGuiApplication() { return created != nullptr && created.get() == QCoreApplication::instance(); }

void releaseGuiApplication() { created.reset(); }

}  // namespace ui

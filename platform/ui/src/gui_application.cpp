/*
 * Gives the process one QApplication: an existing GUI one is reused, a non-GUI one is refused, and
 * otherwise one is created and owned here. Without a display or platform variable it is created on
 * the offscreen platform, whose noise is filtered. The unattended check applies only to the owned
 * application.
 */
#include "ui/gui_application.h"

#include <QApplication>
#include <memory>

#include "ui/errors.h"
#include "ui/offscreen_messages.h"

namespace ui {

namespace {
// argc and argv must stay valid for the whole life of the QApplication, hence static storage.
std::unique_ptr<QApplication> created;
int argc = 1;
char programName[] = "offal-module";
char platformOption[] = "-platform";
char offscreen[] = "offscreen";
char* argv[] = {programName, nullptr, nullptr, nullptr};

bool displayOrPlatformChosen() {
    // Any of these set lets Qt choose its platform itself.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
}  // namespace

QApplication* ensureGuiApplication() {
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        auto* gui = qobject_cast<QApplication*>(existing);
        if (!gui) throw EInvalidOperation("the process runs a non-GUI Qt application; windows cannot be shown");
        return gui;
    }
    // Qt takes the options it reads out of argv: set them afresh every time.
    const bool chooseOffscreen = !displayOrPlatformChosen();
    argv[1] = chooseOffscreen ? platformOption : nullptr;
    argv[2] = chooseOffscreen ? offscreen : nullptr;
    argc = chooseOffscreen ? 3 : 1;
    if (chooseOffscreen) dropOffscreenPlatformNoise();
    created = std::make_unique<QApplication>(argc, argv);
    return created.get();
}

// False when the owned application was replaced or released.
bool ownsGuiApplication() { return created != nullptr && created.get() == QCoreApplication::instance(); }

void releaseGuiApplication() { created.reset(); }

bool unattendedGuiApplication() {
    // An application created elsewhere is taken as having a display.
    if (!ownsGuiApplication()) return false;
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

}  // namespace ui

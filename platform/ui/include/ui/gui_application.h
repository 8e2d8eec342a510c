#pragma once
// The process's one QApplication. A module uses the host's when there is one;
// otherwise the first use creates it. Only an instance this layer created is
// ever destroyed by it. Without a display (no DISPLAY or WAYLAND_DISPLAY) and
// no platform chosen (QT_QPA_PLATFORM), Qt would abort the whole process: the
// instance created here then runs on the offscreen platform.
class QApplication;

namespace ui {

// The running QApplication, created here when none exists. Throws
// EInvalidOperation when the process has a non-GUI QCoreApplication.
QApplication* ensureGuiApplication();
bool ownsGuiApplication();
// Destroys the QApplication if, and only if, ensureGuiApplication created it.
void releaseGuiApplication();
// True when ensureGuiApplication created the QApplication (no GUI host owns
// one) and it runs on a platform nobody sees (offscreen, minimal): nobody can
// answer a window of this process.
bool unattendedGuiApplication();

}  // namespace ui

#pragma once
// The process's one QApplication. A module uses the host's when there is one;
// otherwise the first use creates it. Only an instance this layer created is
// ever destroyed by it.
class QApplication;

namespace ui {

// The running QApplication, created here when none exists. Throws
// EInvalidOperation when the process has a non-GUI QCoreApplication.
QApplication* ensureGuiApplication();
bool ownsGuiApplication();
// Destroys the QApplication if, and only if, ensureGuiApplication created it.
void releaseGuiApplication();

}  // namespace ui

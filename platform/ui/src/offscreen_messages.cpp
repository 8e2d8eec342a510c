/*
 * Drops one warning of the offscreen platform and passes every other Qt message to the handler
 * installed before it.
 */
#include "ui/offscreen_messages.h"

#include <QString>
#include <QtGlobal>
#include <mutex>

namespace ui {

namespace {

QtMessageHandler previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    previous(type, context, message);
}

}  // namespace

void dropOffscreenPlatformNoise() {
    static std::once_flag installed;
    // Installed once, so filter never becomes its own previous handler and calls itself.
    std::call_once(installed, [] { previous = qInstallMessageHandler(filter); });
}

}  // namespace ui

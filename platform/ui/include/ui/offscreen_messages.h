#pragma once
// Qt's offscreen platform, on which every headless run works (the tests,
// offal-report, a host without a display), has no window manager to pass a
// window's size hints to: it logs "This plugin does not support
// propagateSizeHints()" for each window shown. The message says nothing about
// the program and buries the warnings that do, so it is dropped where Qt
// emits it; every other message goes on to the handler installed before.
// Safe to call more than once; a static library, so host, command and tests
// use it without linking the forms toolkit.
namespace ui {

void dropOffscreenPlatformNoise();

}  // namespace ui

// Headless runs: the offscreen platform's size-hints notice never reaches the
// output, every other message still does. Checked on what the process really
// writes to standard error, with the handler the test main installs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// What the process writes to standard error while run() runs.
template <class Run>
std::string standardErrorOf(Run run) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::rewind(capture);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture)) > 0;) text.append(buffer, n);
    std::fclose(capture);
    return text;
}

TEST(OffscreenMessages, OnlyTheSizeHintsNoticeIsDropped) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    const std::string written = standardErrorOf([] {
        QWidget window;
        window.show();
        window.setMinimumSize(200, 100);  // passed on to the platform window
        QApplication::processEvents();
        qWarning("a warning of our own");
    });
    EXPECT_EQ(written.find("propagateSizeHints"), std::string::npos) << written;
    EXPECT_NE(written.find("a warning of our own"), std::string::npos) << written;
}

}  // namespace

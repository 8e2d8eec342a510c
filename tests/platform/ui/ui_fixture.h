#pragma once
// Fixture for the toolkit tests: a module application object whose dialogs
// are answered and recorded, and whose exception hook records what reaches it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "sample_forms.h"
#include "testsupport/qstring_printer.h"
#include "ui/application.h"

class UiTest : public ::testing::Test {
protected:
    struct Caught {
        QString message;
        QObject* sender;
    };

    void SetUp() override {
        app.setPresenter(dialogs);
        app.setExceptionHook([this](const std::exception& e, QObject* sender) {
            hooked.push_back({QString::fromUtf8(e.what()), sender});
        });
    }

    template <class T>
    T* showForm(QPointer<T>& variable) {
        app.createForm(variable);
        variable->show();
        variable->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(variable));
        return variable;
    }

    // Keys go where the user's keys go: to the focused widget, or to the
    // active window when nothing has the focus.
    static QWidget* keyTarget() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : QApplication::activeWindow();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(keyTarget(), key, mods);
    }
    static void type(const char* text) { QTest::keyClicks(keyTarget(), text); }

    ui::Application app;
    std::shared_ptr<ui::RecordingPresenter> dialogs = std::make_shared<ui::RecordingPresenter>();
    std::vector<Caught> hooked;
};

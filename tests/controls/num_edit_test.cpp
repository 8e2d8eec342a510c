// The numeric edit control on a real window, driven by keys, clicks and focus
// changes, with a comma as decimal separator and a point as thousands separator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <utility>

#include "num_edit_form.h"
#include "testsupport/format_settings.h"
#include "testsupport/qstring_printer.h"
#include "ui/application.h"

namespace {

// First and last column holding dark (text) pixels, inside a 3 px border.
std::pair<int, int> inkColumns(const QImage& image) {
    int first = -1, last = -1;
    for (int x = 3; x < image.width() - 3; ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (QColor(image.pixel(x, y)).lightness() < 100) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.setPresenter(std::make_shared<ui::RecordingPresenter>());
        app.setExceptionHook([this](const std::exception& e, QObject*) { hooked << QString::fromUtf8(e.what()); });
        app.createForm(form);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        edit = form->edtValor;
        form->setActiveControl(form->edtAntes);
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    static void type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    // Into the edit from the field before it, as the user does.
    void tabIn() {
        if (QApplication::focusWidget() != form->edtAntes) form->setActiveControl(form->edtAntes);
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), edit);
    }

    ui::Application app;
    QPointer<TF_NumEditSample> form;
    controls::TNumEdit* edit = nullptr;
    QStringList hooked;
    testsupport::ScopedFormatSettings brazilian_;  // comma decimals, point thousands
};

TEST_F(NumEditTest, FocusGainedFormatsTheValueAndFocusLostPaintsItWithSeparators) {
    EXPECT_EQ(edit->decimals(), 2);
    edit->setText("R$ 1.234,5");  // anything that is not part of the number goes on focus
    tabIn();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
    EXPECT_EQ(edit->paintedText(), "1234,50");  // focused: the raw text

    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->edtDepois);
    EXPECT_EQ(form->log, QStringList({"enter", "exit"}));
    EXPECT_EQ(edit->text(), "1234,50");  // not re-formatted
    EXPECT_EQ(edit->paintedText(), "1.234,50");
    const QImage withSeparators = edit->grab().toImage();

    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), "1234,50");
    EXPECT_NE(edit->grab().toImage(), withSeparators);  // the painting follows ShowSeparator
    edit->setShowSeparator(true);
    EXPECT_EQ(edit->grab().toImage(), withSeparators);

    // Where the text is painted follows Alignment.
    const auto [rightFirst, rightLast] = inkColumns(withSeparators);
    EXPECT_GT(rightFirst, edit->width() / 3);
    EXPECT_GE(rightLast, edit->width() - 8);
    edit->setAlignment(controls::TNumEdit::Alignment::LeftJustify);
    const auto [leftFirst, leftLast] = inkColumns(edit->grab().toImage());
    EXPECT_LE(leftFirst, 7);
    EXPECT_EQ(leftLast - leftFirst, rightLast - rightFirst);
    edit->setAlignment(controls::TNumEdit::Alignment::Center);
    const auto [centreFirst, centreLast] = inkColumns(edit->grab().toImage());
    EXPECT_LE(std::abs((centreFirst + centreLast) - edit->width()), 3);
}

TEST_F(NumEditTest, ValueReadsDigitsAndTheFirstSeparatorOfAPastedText) {
    const struct {
        const char* pasted;
        double value;
    } cases[] = {
        {"12-", 12}, {"-0", 0}, {"abc", 0}, {",5", 0.5}, {"R$ 4a5b", 45}, {"-1.234,5,6", -1234.56},
    };
    tabIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        edit->selectAll();
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.pasted));
        EXPECT_DOUBLE_EQ(edit->value(), c.value);
    }
    edit->selectAll();
    press(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "");
    EXPECT_DOUBLE_EQ(edit->value(), 0);
    EXPECT_EQ(edit->beeps(), 0);
}

TEST_F(NumEditTest, DecimalSeparatorKeys) {
    tabIn();
    type("12.");  // the point types the comma
    EXPECT_EQ(edit->text(), "12,");
    type("5");
    edit->setCursorPosition(1);
    type(".");  // a second separator: the caret jumps behind the first
    EXPECT_EQ(edit->text(), "12,5");
    EXPECT_EQ(edit->cursorPosition(), 3);
    type("123");  // the decimal part fills up, then refuses
    EXPECT_EQ(edit->text(), "12,12");
    EXPECT_EQ(edit->beeps(), 1);

    edit->selectAll();
    type("12345");
    press(Qt::Key_Home);
    press(Qt::Key_Right);
    type(",");  // the text is cut so that two digits follow the new separator
    EXPECT_EQ(edit->text(), "1,23");

    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), "1");  // re-formatted, all selected while focused
    EXPECT_EQ(edit->selectedText(), "1");
    press(Qt::Key_End);
    type(",");
    EXPECT_EQ(edit->text(), "1");
    EXPECT_EQ(edit->beeps(), 2);
}

TEST_F(NumEditTest, MinusTogglesTheSignInPlace) {
    edit->setDecimals(0);
    edit->setValue(15);
    tabIn();
    press(Qt::Key_End);
    type("-");
    EXPECT_EQ(edit->text(), "-15");
    EXPECT_EQ(edit->cursorPosition(), 3);
    press(Qt::Key_Home);
    type("1");  // nothing in front of the sign
    EXPECT_EQ(edit->text(), "-15");
    EXPECT_EQ(edit->beeps(), 1);
    press(Qt::Key_End);
    type("-");
    EXPECT_EQ(edit->text(), "15");
    EXPECT_EQ(edit->cursorPosition(), 2);

    edit->setValue(0);
    press(Qt::Key_End);
    type("-");
    EXPECT_EQ(edit->text(), "0");
    edit->selectAll();
    type("-7");  // over a text all selected the sign is typed
    EXPECT_EQ(edit->text(), "-7");
    EXPECT_DOUBLE_EQ(edit->value(), -7);
}

TEST_F(NumEditTest, MinusTypedIntoAnEmptyEditMakesANegativeNumber) {
    edit->setDecimals(0);
    tabIn();
    press(Qt::Key_Backspace);  // the selected 0 goes: the text is empty
    ASSERT_EQ(edit->text(), "");
    type("-5");
    EXPECT_EQ(edit->text(), "-5");
    EXPECT_DOUBLE_EQ(edit->value(), -5);
    EXPECT_EQ(edit->beeps(), 0);
}

TEST_F(NumEditTest, AFullDecimalPartRefusesAtTheEndAndPushesTheLastDigitOutInside) {
    tabIn();
    type("1,25");
    EXPECT_EQ(edit->text(), "1,25");
    type("3");
    EXPECT_EQ(edit->text(), "1,25");
    EXPECT_EQ(edit->beeps(), 1);
    press(Qt::Key_Left);
    type("3");
    EXPECT_EQ(edit->text(), "1,23");
    press(Qt::Key_End);
    press(Qt::Key_Backspace);  // backspace at the end still works
    EXPECT_EQ(edit->text(), "1,2");
    type("a");
    EXPECT_EQ(edit->text(), "1,2");
    EXPECT_EQ(edit->beeps(), 2);
    press(Qt::Key_Home);
    // Delete types no character (some platforms put DEL in its text): the edit deletes.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Delete, QString(QChar(127)), Qt::NoModifier);
    EXPECT_EQ(edit->text(), ",2");
    EXPECT_EQ(edit->beeps(), 2);
}

TEST_F(NumEditTest, OutOfRangeKeepsTheFocus) {
    edit->setMinValue(1);
    edit->setMaxValue(10);
    edit->setValue(11);
    tabIn();
    press(Qt::Key_Tab);  // no handler: a beep
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->beeps(), 1);
    EXPECT_EQ(form->log, QStringList({"enter"}));

    edit->onOutOfRange.bind(form, "edtValorOutOfRange");
    press(Qt::Key_End);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "11,00");
    EXPECT_EQ(form->log, QStringList({"enter", "out of range"}));
    EXPECT_EQ(edit->beeps(), 1);
    EXPECT_EQ(form->activeControl(), edit);

    type("10");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->edtDepois);
    EXPECT_EQ(form->log, QStringList({"enter", "out of range", "exit"}));

    // A one-sided range still applies the other bound: MaxValue 0 rejects 5.
    edit->setMaxValue(0);
    form->log.clear();
    tabIn();
    type("5");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(form->log, QStringList({"enter", "out of range"}));

    // Both bounds 0: any value leaves.
    edit->setMinValue(0);
    type("999999");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->edtDepois);
    EXPECT_TRUE(hooked.isEmpty());
}

TEST_F(NumEditTest, AClickThatGivesTheFocusSelectsAllALaterClickPlacesTheCaret) {
    edit->setValue(1234);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "1234,00");
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 4, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 7);
}

TEST_F(NumEditTest, TextStopsAtTheVisibleWidthAndAReadOnlyEditIgnoresTheRules) {
    edit->setDecimals(0);
    tabIn();
    type("12345678901234567890123456789012345678901234567890");
    EXPECT_GT(edit->text().size(), 5);
    EXPECT_LT(edit->text().size(), 50);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());

    edit->setValue(15);
    edit->setReadOnly(true);
    press(Qt::Key_End);
    type("-");
    EXPECT_EQ(edit->text(), "15");
}

}  // namespace

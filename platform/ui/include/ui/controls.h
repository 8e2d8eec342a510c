#pragma once
// The standard controls forms are built from. Each is a Qt widget plus
// ui::Control (events, popup menu, alignment). Captions and hints are Qt
// properties ("caption", "hint") so translators can write them by name.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

#include "ui/control.h"

class QButtonGroup;
class QHBoxLayout;

namespace ui {

// With autoSize on, the label takes the width of its caption whenever the
// caption changes (a translation, a handler), keeping its right edge when it
// is right-aligned and its left edge otherwise, so a longer text in another
// language is never cut.
class Label : public QLabel, public Control {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit Label(QWidget* parent);
    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

private:
    void fitToCaption();
    bool autoSize_ = false;
};

// Single-line edit. OnChange fires on every change of the text.
class Edit : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent);
};

// Multi-line text. With wantReturns off, Enter does not start a new line (the
// key still passes the form's key preview and the memo's OnKeyPress).
class Memo : public QPlainTextEdit, public Control {
    Q_OBJECT
    Q_PROPERTY(QStringList lines READ lines WRITE setLines)
public:
    explicit Memo(QWidget* parent);
    QStringList lines() const;
    void setLines(const QStringList& lines);
    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    bool wantReturns() const { return wantReturns_; }
    void setWantReturns(bool on) { wantReturns_ = on; }
    void keyPress(QChar& key) override;

private:
    bool wantReturns_ = true;
};

class Panel : public QFrame, public Control {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit Panel(QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setColor(const QColor& color);
    void setBevel(bool raised);  // false: flat, no border

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString caption_;
};

// A line or box drawn on the form; only the bottom line is needed so far.
class Bevel : public QWidget, public Control {
    Q_OBJECT
public:
    enum class Shape { Box, BottomLine, TopLine };
    explicit Bevel(QWidget* parent);
    void setShape(Shape shape);
    Shape shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_ = Shape::Box;
};

class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit CheckBox(QWidget* parent);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool clicksOnMouseRelease() const override { return false; }
};

class RadioButton : public QRadioButton, public Control {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit RadioButton(QWidget* parent);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool clicksOnMouseRelease() const override { return false; }
};

// Titled box of exclusive choices. OnClick fires when the user picks an item.
class RadioGroup : public QGroupBox, public Control {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
public:
    explicit RadioGroup(QWidget* parent);
    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    QStringList items() const;
    void setItems(const QStringList& items);  // keeps the index when still valid
    int itemIndex() const;                    // -1 when none is selected
    void setItemIndex(int index);
    QRadioButton* button(int index) const;
    bool clicksOnMouseRelease() const override { return false; }

private:
    QButtonGroup* group_;
};

// Drop-down list with a fixed set of items (no typing). OnChange fires when
// the user picks an item.
class ComboBox : public QComboBox, public Control {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
public:
    explicit ComboBox(QWidget* parent);
    QStringList items() const;
    void setItems(const QStringList& items);
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    bool clicksOnMouseRelease() const override { return false; }
};

class Picture : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent);
    void setPicture(const QPixmap& pixmap);
    void setStretch(bool on) { setScaledContents(on); }
    void setTransparent(bool on);
};

class Shape : public QWidget, public Control {
    Q_OBJECT
public:
    enum class Kind { Rectangle, RoundRect, Ellipse };
    explicit Shape(QWidget* parent);
    void setKind(Kind kind);
    void setPen(const QColor& color);
    void setBrush(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_ = Kind::Rectangle;
    QColor pen_ = Qt::black;
    QColor brush_ = Qt::white;
};

}  // namespace ui

/*
 * Wraps standard Qt widgets as Controls. Each control passes itself to the Control base and
 * connects its Qt change or click signal to its OnChange or OnClick handler through
 * dispatchGuarded, so exceptions from handlers reach the application's error handling. The file
 * also adds caption sizing for labels, line handling for memos, and index-keeping item lists for
 * radio groups and combo boxes. Panels, bevels and shapes draw themselves, and panels dock their
 * aligned children on every resize.
 */
#include "ui/controls.h"

#include <QButtonGroup>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/application.h"

namespace ui {

Label::Label(QWidget* parent) : QLabel(parent), Control(this) {}

void Label::setCaption(const QString& caption) {
    setText(caption);
    // With auto size on, the label is refitted after each caption change.
    if (autoSize_) fitToCaption();
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    if (on) fitToCaption();
}

void Label::fitToCaption() {
    const int width = sizeHint().width();
    QRect box = geometry();
    // A right-aligned label grows to the left and keeps its right edge. Example: left 100, right
    // 179, hint width 50 gives a new left of 179+1-50 = 130.
    if (alignment() & Qt::AlignRight)
        box.setLeft(box.right() + 1 - width);
    else
        box.setWidth(width);
    setGeometry(box);
}

Edit::Edit(QWidget* parent) : QLineEdit(parent), Control(this) {
    // textChanged also fires on text set in code, so OnChange runs for programmatic changes too.
    connect(this, &QLineEdit::textChanged, this, [this] { dispatchGuarded(this, [this] { onChange(this); }); });
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent), Control(this) {
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this,
            [this] { dispatchGuarded(this, [this] { onChange(this); }); });
}

QStringList Memo::lines() const {
    // As a string list reads text: a final line break ends the last line
    // and does not start an empty one.
    QString text = toPlainText();
    if (text.endsWith('\n')) text.chop(1);
    // Examples: "a\nb\n" gives ["a","b"], "" gives an empty list, and "\n" gives [""].
    if (text.isEmpty() && toPlainText().isEmpty()) return {};
    return text.split('\n');
}

void Memo::setLines(const QStringList& lines) { setPlainText(lines.join('\n')); }

void Memo::keyPress(QChar& key) {
    Control::keyPress(key);
    // The handler sees Return first; only after that is the key replaced with a null character
    // when returns are not wanted.
    if (!wantReturns_ && key == QChar('\r')) key = QChar();
}

Panel::Panel(QWidget* parent) : QFrame(parent), Control(this) { setBevel(true); }

void Panel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without auto fill, the Window colour set here would not be painted.
    setAutoFillBackground(true);
}

void Panel::setBevel(bool raised) {
    setFrameStyle(raised ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    setLineWidth(raised ? 1 : 0);
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    // The caption is drawn on top of the frame, centred in the contents area.
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

void Panel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    arrangeAlignedChildren(this);
}

Bevel::Bevel(QWidget* parent) : QWidget(parent), Control(this) {}

void Bevel::setShape(Shape shape) {
    shape_ = shape;
    update();
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // Shrinking by one keeps the one-pixel outline inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (shape_) {
    case Shape::Box:
        painter.setPen(dark);
        painter.drawRect(r);
        break;
    case Shape::BottomLine:
        painter.setPen(dark);
        // A dark line over a light line on the last two rows gives an etched look; TopLine uses
        // the first two rows in the same order.
        painter.drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
        painter.setPen(light);
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        break;
    case Shape::TopLine:
        painter.setPen(dark);
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        painter.setPen(light);
        painter.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
        break;
    }
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), Control(this) {
    // Qt emits clicked only for user clicks, not for setChecked in code, so code changes don't run
    // OnClick.
    connect(this, &QAbstractButton::clicked, this, [this] { dispatchGuarded(this, [this] { onClick(this); }); });
}

RadioButton::RadioButton(QWidget* parent) : QRadioButton(parent), Control(this) {
    connect(this, &QAbstractButton::clicked, this, [this] { dispatchGuarded(this, [this] { onClick(this); }); });
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), Control(this), group_(new QButtonGroup(this)) {
    // Designed sizes leave room for the caption and the items only: the
    // layout's own margins and spacing would cut the items.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(0);
    connect(group_, &QButtonGroup::idClicked, this, [this] { dispatchGuarded(this, [this] { onClick(this); }); });
}

QStringList RadioGroup::items() const {
    QStringList texts;
    for (QAbstractButton* b : group_->buttons()) texts << b->text();
    return texts;
}

void RadioGroup::setItems(const QStringList& items) {
    // The old index is kept when it is still in range. Otherwise, or if nothing was checked (-1),
    // all the new buttons stay unchecked.
    const int keep = itemIndex();
    const auto old = group_->buttons();
    for (QAbstractButton* b : old) {
        group_->removeButton(b);
        // Deleting a button also takes it out of the layout.
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        // The id equals the position, so checkedId() is the item index, or -1 when nothing is
        // checked.
        group_->addButton(b, i);
        layout()->addWidget(b);
    }
    if (keep >= 0 && keep < items.size()) setItemIndex(keep);
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group won't let its checked button be unchecked. Turning exclusivity off
        // for a moment lets an out-of-range index, such as -1, clear the choice.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

QRadioButton* RadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent), Control(this) {
    setEditable(false);
    // activated fires only on a user's choice, not on setCurrentIndex in code.
    connect(this, &QComboBox::activated, this, [this] { dispatchGuarded(this, [this] { onChange(this); }); });
}

QStringList ComboBox::items() const {
    QStringList texts;
    for (int i = 0; i < count(); ++i) texts << itemText(i);
    return texts;
}

void ComboBox::setItems(const QStringList& items) {
    const int keep = currentIndex();
    clear();
    addItems(items);
    // Example: an old index of 3 with a new list of 2 items gives -1 (no selection), and an old -1
    // stays -1.
    setCurrentIndex(keep < items.size() ? keep : -1);
}

Picture::Picture(QWidget* parent) : QLabel(parent), Control(this) {}

void Picture::setPicture(const QPixmap& pixmap) { setPixmap(pixmap); }

void Picture::setTransparent(bool on) {
    // The background is left transparent and not filled, so the parent shows through around the
    // picture.
    setAttribute(Qt::WA_TranslucentBackground, on);
    setAutoFillBackground(!on);
}

Shape::Shape(QWidget* parent) : QWidget(parent), Control(this) {}

void Shape::setKind(Kind kind) {
    kind_ = kind;
    update();
}

void Shape::setPen(const QColor& color) {
    pen_ = color;
    update();
}

void Shape::setBrush(const QColor& color) {
    brush_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(pen_);
    painter.setBrush(brush_);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (kind_) {
    case Kind::Rectangle: painter.drawRect(r); break;
    // The corner radii are 4 pixels; the outline uses pen_ and the fill uses brush_.
    case Kind::RoundRect: painter.drawRoundedRect(r, 4, 4); break;
    case Kind::Ellipse: painter.drawEllipse(r); break;
    }
}

}  // namespace ui

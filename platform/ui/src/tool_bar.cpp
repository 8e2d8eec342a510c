#include "ui/tool_bar.h"

#include <QAbstractButton>
#include <QHBoxLayout>

namespace ui {

ToolBar::ToolBar(QWidget* parent) : QFrame(parent), Control(this), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
}

void ToolBar::setButtonSize(int width, int height) { buttonSize_ = QSize(width, height); }

void ToolBar::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void ToolBar::addItem(QWidget* item) {
    // Buttons start at the tool bar's button size; a description that wants
    // another size sets it with setFixedSize after adding the button.
    if (qobject_cast<QAbstractButton*>(item)) item->setFixedSize(buttonSize_);
    layout_->insertWidget(layout_->count() - 1, item, 0, Qt::AlignVCenter);
}

ToolDivider::ToolDivider(QWidget* parent) : QWidget(parent), Control(this) { setFixedWidth(8); }

}  // namespace ui

#pragma once
#include <QFrame>

#include "ui/control.h"

class QHBoxLayout;

namespace ui {

// Row of buttons laid out left to right in creation order; hidden buttons
// take no room. Children are added by the form description with this tool
// bar as their parent.
class ToolBar : public QFrame, public Control {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent);
    void setButtonSize(int width, int height);
    void setColor(const QColor& color);
    // Places a child at the right end; the form description calls it for
    // every component it adds under a tool bar.
    void addItem(QWidget* item);

private:
    QHBoxLayout* layout_;
    QSize buttonSize_{70, 26};
};

// Fixed-width gap between tool bar buttons.
class ToolDivider : public QWidget, public Control {
    Q_OBJECT
public:
    explicit ToolDivider(QWidget* parent);
    void setDividerWidth(int width) { setFixedWidth(width); }
};

}  // namespace ui

/*
 * Holds the shared Control behaviour: the popup menu hook, alignment, and forwarding of enter,
 * exit and key calls to the OnEnter, OnExit, OnKeyDown and OnKeyPress handlers. It also has free
 * helpers for fonts, text colour and docking aligned children inside a parent.
 */
#include "ui/control.h"

#include <QChildEvent>

#include "ui/popup_menu.h"

namespace ui {

Control::~Control() = default;

PopupMenu* Control::popupMenu() const { return static_cast<PopupMenu*>(menu_.data()); }

void Control::setPopupMenu(PopupMenu* menu) {
    menu_ = menu;
    // With the custom policy, Qt emits customContextMenuRequested instead of showing its default
    // menu; clearing the menu restores the default.
    self_->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // The connection is made at most once per control. Later calls only swap menu_, and the lambda
    // reads popupMenu() when the request comes, so it always shows the current menu.
    if (!menu || menuHooked_) return;
    menuHooked_ = true;
    QWidget* w = self_;
    QObject::connect(w, &QWidget::customContextMenuRequested, w, [this, w](const QPoint& at) {
        if (PopupMenu* m = popupMenu()) m->popup(w->mapToGlobal(at));
    });
}

void Control::setAlign(Align align) {
    align_ = align;
    // Changing one child's alignment lays out all of its siblings again at once.
    if (QWidget* parent = self_->parentWidget()) arrangeAlignedChildren(parent);
}

void Control::enterControl() { onEnter(self_); }

bool Control::exitControl() {
    onExit(self_);
    return true;
}

// The key is passed by reference, so a handler can change or clear it for later processing.
void Control::keyDown(int& key, Qt::KeyboardModifiers shift) { onKeyDown(self_, key, shift); }

void Control::keyPress(QChar& key) { onKeyPress(self_, key); }

Control* Control::of(QWidget* w) {
    // The search stops at a window, so it never climbs into another window's controls.
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* c = dynamic_cast<Control*>(w)) return c;
    return nullptr;
}

QFont makeFont(const QString& family, int height, bool bold) {
    QFont font(family);
    // A negative height means pixels and a positive one means points; zero keeps the family's
    // default size. For example, -12 gives 12 px and 10 gives 10 pt.
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPointSize(height);
    font.setBold(bold);
    return font;
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

void arrangeAlignedChildren(QWidget* parent) {
    // Children are taken in creation order: Top takes a strip off the top of the free area and
    // Bottom off the bottom. Example: contents 200 high, a 26-pixel Top bar leaves free rows
    // 26..199, and a 20-pixel Bottom bar is placed at y=180, leaving 26..179 for clients.
    QRect free = parent->contentsRect();
    std::vector<QWidget*> clients;
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        auto* c = dynamic_cast<Control*>(child);
        if (!w || !c || w->isWindow() || w->isHidden()) continue;
        switch (c->align()) {
        case Align::Top:
            w->setGeometry(free.left(), free.top(), free.width(), w->height());
            free.setTop(free.top() + w->height());
            break;
        case Align::Bottom:
            w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(), w->height());
            free.setBottom(free.bottom() - w->height());
            break;
        case Align::Client: clients.push_back(w); break;
        case Align::None: break;
        }
    }
    // Client children are placed last, so they get what is left whatever their order; several
    // clients all get the same rectangle.
    for (QWidget* w : clients) w->setGeometry(free);
}

}  // namespace ui

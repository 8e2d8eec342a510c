/*
 * MenuItem is an action whose text shows the caption and the shortcut; the form's key dispatch
 * matches keys through matches and runs click. A trigger from the menu fires onClick under
 * dispatchGuarded. PopupMenu creates items, finds them by name and returns the first enabled,
 * visible item for a key.
 */
#include "ui/popup_menu.h"

#include "ui/application.h"

namespace ui {

namespace {
// Keypad Enter and Return count as one key.
int sameEnter(int key) { return key == Qt::Key_Enter ? Qt::Key_Return : key; }
}  // namespace

MenuItem::MenuItem(QObject* parent) : QAction(parent) {
    connect(this, &QAction::triggered, this, [this] { dispatchGuarded(this, [this] { onClick(this); }); });
}

void MenuItem::setCaption(const QString& caption) {
    caption_ = caption;
    refreshText();
}

void MenuItem::setKeyShortcut(const QKeySequence& shortcut) {
    shortcut_ = shortcut;
    refreshText();
}

void MenuItem::refreshText() {
    // The shortcut is shown, not registered with Qt: the form's key
    // dispatch applies it so the focused control's menu comes first.
    setText(shortcut_.isEmpty() ? caption_ : caption_ + '\t' + shortcut_.toString(QKeySequence::NativeText));
}

bool MenuItem::matches(int key, Qt::KeyboardModifiers modifiers) const {
    if (shortcut_.isEmpty()) return false;
    // Only the first combination of a sequence is compared, with the four modifiers: Ctrl+S
    // matches S with Control; keypad or other flags are ignored.
    const QKeyCombination wanted = shortcut_[0];
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return sameEnter(wanted.key()) == sameEnter(key) && wanted.keyboardModifiers() == relevant;
}

void MenuItem::click() {
    // Not guarded here: the form's key dispatch runs it through the application's dispatch.
    if (isEnabled()) onClick(this);
}

PopupMenu::PopupMenu(QWidget* parent) : QMenu(parent) {}

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut) {
    auto* item = new MenuItem(this);
    item->setObjectName(name);
    item->setCaption(caption);
    item->setKeyShortcut(shortcut);
    addAction(item);
    return item;
}

MenuItem* PopupMenu::item(const QString& name) const { return findChild<MenuItem*>(name); }

MenuItem* PopupMenu::itemForKey(int key, Qt::KeyboardModifiers modifiers) const {
    for (QAction* a : actions()) {
        auto* item = qobject_cast<MenuItem*>(a);
        // Menu order decides between items with the same shortcut.
        if (item && item->isEnabled() && item->isVisible() && item->matches(key, modifiers)) return item;
    }
    return nullptr;
}

}  // namespace ui

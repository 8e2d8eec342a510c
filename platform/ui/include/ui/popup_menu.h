#pragma once
// Popup (context) menus with items, separators and shortcuts. A control's
// popup menu, or that of its nearest parent that has one, gets each key
// first: a matching enabled item is clicked and the key goes no further.
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "ui/event.h"

namespace ui {

class MenuItem : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit MenuItem(QObject* parent);
    NotifyEvent onClick;

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Matched by the form's key dispatch, not by Qt's shortcut map. Enter
    // matches both the main and the keypad key.
    QKeySequence keyShortcut() const { return shortcut_; }
    void setKeyShortcut(const QKeySequence& shortcut);
    bool matches(int key, Qt::KeyboardModifiers modifiers) const;

    // Runs OnClick now; exceptions pass to the caller.
    void click();

private:
    void refreshText();
    QString caption_;
    QKeySequence shortcut_;
};

class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent);
    MenuItem* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    void addSeparatorItem() { addSeparator(); }
    MenuItem* item(const QString& name) const;
    // The first visible, enabled item whose shortcut is this key.
    MenuItem* itemForKey(int key, Qt::KeyboardModifiers modifiers) const;
};

}  // namespace ui

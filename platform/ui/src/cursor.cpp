/*
 * Keeps a stack of override cursors: each CursorScope pushes its cursor and a Qt override cursor,
 * and its destructor pops both, so scopes must end in reverse order. currentCursor reports the
 * innermost one, or Default when the stack is empty.
 */
#include "ui/cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <vector>

namespace ui {

namespace {
std::vector<Cursor> scopes;

Qt::CursorShape shapeOf(Cursor cursor) {
    switch (cursor) {
    case Cursor::HourGlass: return Qt::WaitCursor;
    case Cursor::DatabaseWait: return Qt::BusyCursor;
    case Cursor::Default: break;
    }
    return Qt::ArrowCursor;
}
}  // namespace

CursorScope::CursorScope(Cursor cursor) {
    scopes.push_back(cursor);
    QGuiApplication::setOverrideCursor(QCursor(shapeOf(cursor)));
}

CursorScope::~CursorScope() {
    scopes.pop_back();
    QGuiApplication::restoreOverrideCursor();
}

Cursor currentCursor() { return scopes.empty() ? Cursor::Default : scopes.back(); }

}  // namespace ui

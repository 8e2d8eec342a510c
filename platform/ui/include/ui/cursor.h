#pragma once

namespace ui {

enum class Cursor { Default, HourGlass, DatabaseWait };

// Shows a wait cursor over every window while it lives; nests.
class CursorScope {
public:
    explicit CursorScope(Cursor cursor);
    ~CursorScope();
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;
};

// The cursor the innermost live scope shows (Default when none).
Cursor currentCursor();

}  // namespace ui

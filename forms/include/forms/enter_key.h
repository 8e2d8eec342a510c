#pragma once
// The Enter convention of the module's windows, run from a form's key preview
// (OnKeyPress with key preview on):
//   - a character other than carriage return passes unchanged;
//   - in a data grid (a table view) Enter is not swallowed, so the grid still
//     receives it, and the current column moves one to the right, from the
//     last column back to the first;
//   - a memo (any multi-line text control) and the data area of a grid
//     suite's grid (grid::GridSite) receive it unchanged;
//   - anywhere else, or with no control focused, it is swallowed and the focus
//     moves to the next control in tab order, from the last back to the first.
#include <QChar>

namespace ui {
class Form;
}

namespace forms {

void enterMovesToNextControl(ui::Form& form, QChar& key);

}  // namespace forms

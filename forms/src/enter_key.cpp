/*
 * Makes Enter act as a move to the next control in a form. The grid suite's data area and text
 * editors receive the key unchanged, and table views move one column instead.
 */
#include "forms/enter_key.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

#include "grid/grid.h"
#include "ui/form.h"

namespace forms {
namespace {

void selectNextColumn(QTableView& grid) {
    const QAbstractItemModel* model = grid.model();
    if (!model || model->columnCount() == 0) return;
    const QModelIndex current = grid.currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // Moves right within the row and wraps to the first column: with five columns, column 4 goes
    // to 0 on the same row; with no current cell the top-left cell is chosen.
    const int column = current.isValid() ? (current.column() + 1) % model->columnCount() : 0;
    const QModelIndex next = model->index(row, column);
    if (next.isValid()) grid.setCurrentIndex(next);
}

}  // namespace

void enterMovesToNextControl(ui::Form& form, QChar& key) {
    if (key != QChar('\r')) return;
    QWidget* focused = form.activeControl();
    // The grid suite's data area is no classic data grid: it gets the Enter as it is.
    if (qobject_cast<grid::GridSite*>(focused)) return;
    if (auto* grid = qobject_cast<QTableView*>(focused)) {
        // The key is left as it is here, unlike the plain-control case below.
        selectNextColumn(*grid);
        return;
    }
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused)) return;
    key = QChar();
    form.selectNext();
}

}  // namespace forms

#pragma once
// What the grid scrolling benchmarks share: the 100,000 numbered rows they
// scroll through, and the drag they measure, a grid's scroll bar pulled to
// the bottom again and again until its on-demand query has read every row.
#include <QApplication>
#include <QScrollBar>

#include "db/query.h"
#include "numbered_rows_database.h"

// The rows, made once per program on first use.
inline NumberedRowsDatabase& database() {
    static NumberedRowsDatabase rows(100000);
    return rows;
}

// Returns how many drags it took; each one lets the grid read its next packet.
inline int dragToTheEnd(QScrollBar& bar, const db::Query& query) {
    int drags = 0;
    while (!query.allFetched()) {
        bar.setValue(bar.maximum());
        QApplication::processEvents();
        ++drags;
    }
    return drags;
}

#pragma once
// The drag the grid scrolling benchmarks measure: a grid's scroll bar pulled
// to the bottom again and again until its on-demand query has read every row.
#include <QApplication>
#include <QScrollBar>

#include "db/query.h"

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

/*
 * Shows progress either as a line rewritten in place, which stays open until finish, or as one
 * complete line per step.
 */
#include "progress_line.h"

void ProgressLine::show(const QString& text) {
    if (inPlace_) {
        stream_ << '\r' << text << Qt::flush;
        open_ = true;
    } else {
        stream_ << text << Qt::endl;
    }
}

void ProgressLine::finish() {
    if (open_) stream_ << Qt::endl;
    // Clearing the flag makes a second finish write nothing.
    open_ = false;
}

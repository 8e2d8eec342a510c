#pragma once
// Progress of a long run on one stream. On a terminal it is one line
// rewritten in place; in a log or a pipe every step is a line of its own, so
// a log reads "page 1", "page 2"... line by line instead of one run-together
// line of carriage returns.
#include <QString>
#include <QTextStream>

class ProgressLine {
public:
    ProgressLine(QTextStream& stream, bool inPlace) : stream_(stream), inPlace_(inPlace) {}
    void show(const QString& text);
    // Ends the line rewritten in place, if one was shown.
    void finish();

private:
    QTextStream& stream_;
    bool inPlace_;
    bool open_ = false;  // a line in place waits for its end
};

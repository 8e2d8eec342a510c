#pragma once
// The one font-metric basis of layout: every text is measured at a fixed
// resolution, whatever device the pages are later painted on, so screen,
// printer and PDF break lines and pages at the same places.
#include <QFont>
#include <QStringList>
#include <memory>

#include "report/element.h"

namespace report {

QFont toQFont(const FontSpec& spec);

class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    Coord width(const QString& text, const FontSpec& font);
    Coord lineHeight(const FontSpec& font);
    Coord ascent(const FontSpec& font);  // top of the line to its baseline
    // Breaks text at blanks into lines no wider than width; explicit line
    // breaks (and empty lines) are kept, a word wider than a line is cut.
    QStringList wrap(const QString& text, const FontSpec& font, Coord width);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace report

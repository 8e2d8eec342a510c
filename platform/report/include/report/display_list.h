#pragma once
// Finished pages: device-independent lists of drawing items in micrometres
// from the top-left corner of the paper. Every device paints the same list.
#include <QColor>
#include <QString>
#include <string>
#include <variant>
#include <vector>

#include "report/element.h"

namespace report {

// One line of text, top-aligned in its box; the box width places the text by
// its alignment, the text is never clipped.
struct TextItem {
    Rect box;
    QString text;
    FontSpec font;
    TextAlign alignment = TextAlign::Left;
    friend bool operator==(const TextItem&, const TextItem&) = default;
};

struct RectItem {
    Rect box;
    QColor fill;
    bool outline = false;
    friend bool operator==(const RectItem&, const RectItem&) = default;
};

struct LineItem {
    Coord x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Coord weight = 0;
    friend bool operator==(const LineItem&, const LineItem&) = default;
};

using DrawItem = std::variant<RectItem, LineItem, TextItem>;

struct Page {
    int number = 0;  // 1-based
    Coord width = 0, height = 0;
    std::vector<DrawItem> items;
    friend bool operator==(const Page&, const Page&) = default;
};

// Receives pages as layout finishes them; a finished page never changes again.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(Page&& page) = 0;
};

// All pages of one run, kept in memory (the screen viewer's case).
class Document : public PageSink {
public:
    void addPage(Page&& page) override { pages.push_back(std::move(page)); }
    std::vector<Page> pages;
};

// The texts of a page from top to bottom, left to right: one line per item
// "y x text", for tests and diagnostics.
std::vector<std::string> pageTexts(const Page& page);

}  // namespace report

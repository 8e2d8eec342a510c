/*
 * Turns a page's text items into strings of y, x and text, ordered top to bottom, then left to
 * right. The stable sort keeps texts at the same position in the order they were drawn, so the
 * output can be compared line by line.
 */
#include "report/display_list.h"

#include <algorithm>
#include <tuple>

namespace report {

std::vector<std::string> pageTexts(const Page& page) {
    std::vector<const TextItem*> texts;
    for (const DrawItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item)) texts.push_back(text);
    std::stable_sort(texts.begin(), texts.end(), [](const TextItem* a, const TextItem* b) {
        return std::tie(a->box.y, a->box.x) < std::tie(b->box.y, b->box.x);
    });
    std::vector<std::string> lines;
    lines.reserve(texts.size());
    for (const TextItem* text : texts)
        lines.push_back(std::to_string(text->box.y) + " " + std::to_string(text->box.x) + " " +
                        text->text.toStdString());
    return lines;
}

}  // namespace report

/*
 * Builds small test reports in code and reads laid-out pages back as plain values. Each add helper
 * moves a new control into a band, which then owns it, sets its box and binding, and returns a
 * reference so a test can adjust it further. setUpSmallPage applies the page setup and both page
 * bands. texts trims the lines from pageTexts, yOf scans a page's draw items for a text item, and
 * contains builds on yOf.
 */
#include "report_fixture.h"

#include <algorithm>

namespace report::test {

Label& addLabel(Band& band, const std::string& name, const QString& caption, double x, double y, double w,
                double h) {
    auto& label = band.add(std::make_unique<Label>(name));
    label.setGeometry(x, y, w, h);
    label.setCaption(caption);
    return label;
}

DBText& addText(Band& band, const std::string& name, const std::string& field, double x, double y, double w,
                double h, const std::string& format) {
    auto& text = band.add(std::make_unique<DBText>(name));
    text.setGeometry(x, y, w, h);
    text.setField(field);
    text.setDisplayFormat(format);
    return text;
}

DBCalc& addSum(Band& band, const std::string& name, const std::string& field, Group* reset, double x,
               double y, const std::string& format) {
    auto& calc = band.add(std::make_unique<DBCalc>(name));
    // Every sum starts with a 20 x 4 box; a caller that needs another size calls setGeometry on
    // the returned reference.
    calc.setGeometry(x, y, 20, 4);
    calc.setField(field);
    calc.setResetGroup(reset);
    calc.setDisplayFormat(format);
    return calc;
}

void setUpSmallPage(Report& report) {
    report.setUnits(Units::Millimetres);
    report.page() = PageSetup{100, 100, Orientation::Portrait, 10, 10, 10, 10};
    Band& header = report.createBand(BandKind::PageHeader, "header");
    header.setHeight(10);
    addLabel(header, "lblHead", "HEAD", 0, 0);
    auto& page = header.add(std::make_unique<SystemVariable>("pageNo"));
    page.setVariable(SystemVariableKind::PageNumber);
    page.setGeometry(60, 0, 20, 4);
    Band& footer = report.createBand(BandKind::PageFooter, "footer");
    footer.setHeight(10);
    addLabel(footer, "lblFoot", "FOOT", 0, 0);
}

std::vector<std::string> texts(const Page& page) {
    std::vector<std::string> out;
    for (const std::string& line : pageTexts(page)) {
        const size_t first = line.find(' ');
        // Keeps what follows the second space, so "a b HEAD" gives "HEAD"; with fewer than two
        // spaces both finds miss, npos + 1 wraps to 0 and the whole line is kept.
        out.push_back(line.substr(line.find(' ', first + 1) + 1));
    }
    return out;
}

Coord yOf(const Page& page, const std::string& text) {
    for (const DrawItem& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text.toStdString() == text) return t->box.y;
    return -1;
}

bool contains(const Page& page, const std::string& text) { return yOf(page, text) >= 0; }

}  // namespace report::test

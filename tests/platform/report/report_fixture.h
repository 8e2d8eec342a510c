#pragma once
// Small reports built in code for the engine tests: a 100 x 100 mm page with
// 10 mm margins, a 10 mm page header and footer, so 60 mm of body per page.
#include <string>
#include <vector>

#include "report/display_list.h"
#include "report/pipeline.h"
#include "report/report.h"

namespace report::test {

Label& addLabel(Band& band, const std::string& name, const QString& caption, double x, double y,
                double w = 20, double h = 4);
DBText& addText(Band& band, const std::string& name, const std::string& field, double x, double y,
                double w = 20, double h = 4, const std::string& format = {});
DBCalc& addSum(Band& band, const std::string& name, const std::string& field, Group* reset, double x,
               double y, const std::string& format = {});

// A report on the small page with page header "HEAD" + page number and page
// footer "FOOT".
void setUpSmallPage(Report& report);

// Texts of a page in reading order.
std::vector<std::string> texts(const Page& page);
// The y (micrometres) of the first text equal to text, -1 when absent.
Coord yOf(const Page& page, const std::string& text);
bool contains(const Page& page, const std::string& text);

}  // namespace report::test

// The bar chart element: the axis steps, the drawing from the rows of its
// report, and a report laid out after another on the same pages.
#include <gtest/gtest.h>

#include "chart_drawing.h"
#include "report/layout_engine.h"
#include "report/layout_loader.h"
#include "report_fixture.h"

namespace report::test {
namespace {

TEST(ChartAxis, TicksAreRoundStepsOverTheRangeWithZero) {
    const struct {
        double low, high;
        std::vector<double> ticks;
    } cases[] = {
        {0, 7.5, {0, 2, 4, 6, 8}},
        {-6893.6, 1584.9, {-8000, -6000, -4000, -2000, 0, 2000}},
        {0.2, 0.9, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1}},
        {0, 0, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1}},
        {-3, -1, {-3, -2, -1, 0}},
        {-1e308, 1e308, {-1e308, 1e308}},  // no round step spans it: the ends alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
        const std::vector<double> ticks = axisTicks(c.low, c.high);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
}

constexpr const char* kChartLayout = R"({
  "report": "charts", "pipeline": "Groups", "page": {"paper": [100, 100], "margins": 10},
  "pageHeader": {"name": "head", "height": 10, "elements": [
    {"kind": "label", "name": "lblHead", "caption": "HEAD", "x": 0, "y": 0, "width": 20, "height": 4},
    {"kind": "systemVariable", "name": "pageNo", "variable": "pageNumber", "x": 60, "y": 0, "width": 20, "height": 4}]},
  "summary": {"name": "sum", "height": 60, "elements": [
    {"kind": "barChart", "name": "chart", "x": 0, "y": 0, "width": 80, "height": 58, "title": "Kg",
     "categoryField": "GROUP", "valueFormat": "0", "series": [
       {"field": "REAL", "caption": "Real", "fill": "#2E75B6", "negativeFill": "#C00000", "negativeCaption": "Short"},
       {"field": "TARGET", "caption": "Target", "fill": "#ED7D31", "style": "marker"}]}]}
})";

std::vector<RectItem> rectsOf(const Page& page, const QColor& fill) {
    std::vector<RectItem> out;
    for (const DrawItem& item : page.items)
        if (const auto* rect = std::get_if<RectItem>(&item); rect && rect->fill == fill) out.push_back(*rect);
    return out;
}

// One bar per row in the series' colour, negative ones in their own colour
// and left of the zero line, one marker per row, the rows' names, the
// legend; and the chart page numbered on after the report before it.
TEST(BarChart, DrawsEveryRowAndFollowsTheReportBeforeIt) {
    std::unique_ptr<Report> charts = loadLayout(kChartLayout);
    MemoryPipeline groups("Groups", {"GROUP", "REAL", "TARGET"});
    groups.setRows({{std::string("Liver"), 3.0, 4.0},
                    {std::string("Heart"), -2.0, 1.0},
                    {std::string("Tripe"), 5.0, rtl::Variant()}});
    charts->bindPipeline(groups);

    Report first("first");
    setUpSmallPage(first);
    MemoryPipeline rows("Rows", {"NAME"});
    rows.setRows({{std::string("a")}});
    first.setPipeline(&rows);
    addText(first.createBand(BandKind::Detail, "detail"), "txt", "NAME", 0, 0);
    LayoutOptions options;
    options.appendix = [&] { return std::vector<Report*>{charts.get()}; };
    const Document doc = layoutReport(first, options);
    ASSERT_EQ(doc.pages.size(), 2u);
    const Page& page = doc.pages[1];
    EXPECT_EQ(page.number, 2);
    EXPECT_TRUE(contains(page, "2"));  // its page number goes on from the first report's
    for (const char* text : {"Kg", "Liver", "Heart", "Tripe", "Real", "Short", "Target", "0"})
        EXPECT_TRUE(contains(page, text)) << text;

    const std::vector<RectItem> blue = rectsOf(page, QColor("#2E75B6"));
    const std::vector<RectItem> red = rectsOf(page, QColor("#C00000"));
    const std::vector<RectItem> orange = rectsOf(page, QColor("#ED7D31"));
    ASSERT_EQ(blue.size(), 3u);    // two bars and the legend's square
    ASSERT_EQ(red.size(), 2u);     // the negative bar and its legend square
    ASSERT_EQ(orange.size(), 4u);  // a marker per row (the null one at zero) and the legend's square
    const RectItem& liver = blue[0];
    const RectItem& tripe = blue[1];
    const RectItem& heart = red[0];
    EXPECT_LT(liver.box.y, heart.box.y);  // rows top to bottom in row order
    EXPECT_LT(heart.box.y, tripe.box.y);
    EXPECT_EQ(liver.box.x, tripe.box.x);  // both start at the zero line
    EXPECT_EQ(heart.box.right(), liver.box.x);
    EXPECT_NEAR(static_cast<double>(tripe.box.width) / liver.box.width, 5.0 / 3.0, 0.01);
    EXPECT_NEAR(static_cast<double>(heart.box.width) / liver.box.width, 2.0 / 3.0, 0.01);
    EXPECT_EQ(groups.recordNumber(), 2);  // the chart put the cursor back on the summary's row
}

TEST(BarChart, AFieldTheRowsLackIsAClearError) {
    std::unique_ptr<Report> charts = loadLayout(kChartLayout);
    MemoryPipeline groups("Groups", {"GROUP", "REAL"});
    groups.setRows({{std::string("Liver"), 3.0}});
    charts->bindPipeline(groups);
    try {
        layoutReport(*charts);
        FAIL() << "laid out";
    } catch (const ReportError& e) {
        EXPECT_STREQ(e.what(), "Element chart: field TARGET is not in pipeline Groups");
    }
}

}  // namespace
}  // namespace report::test

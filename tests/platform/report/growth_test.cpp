// Texts that need more room than designed: a stretching text moves what is
// below it and grows its band, a capped one ends in an ellipsis, and a figure
// too wide for its column at half size goes on over a second line. Nothing
// prints over anything else.
#include <gtest/gtest.h>

#include "report/layout_engine.h"
#include "report/text_metrics.h"
#include "report_fixture.h"
#include "rtl/format_settings.h"
#include "testsupport/format_settings.h"

namespace report::test {
namespace {

using Row = MemoryPipeline::Row;

std::vector<const TextItem*> textItems(const Page& page) {
    std::vector<const TextItem*> out;
    for (const DrawItem& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item)) out.push_back(t);
    return out;
}

// The box a text covers on paper: its width as measured, placed by its
// alignment, one line high.
Rect inkBox(TextMetrics& metrics, const TextItem& t) {
    const Coord width = metrics.width(t.text, t.font);
    Coord x = t.box.x;
    if (t.alignment == TextAlign::Right) x = t.box.right() - width;
    if (t.alignment == TextAlign::Center) x = t.box.x + (t.box.width - width) / 2;
    return Rect{x, t.box.y, width, metrics.lineHeight(t.font)};
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

void expectNoTextOverAnother(const Page& page) {
    TextMetrics metrics;
    const auto items = textItems(page);
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(overlap(inkBox(metrics, *items[i]), inkBox(metrics, *items[j])))
                << items[i]->text.toStdString() << " / " << items[j]->text.toStdString();
}

// A 12 mm band like the report's page header: a caption and a list that
// stretches, a line of dates below it, a box beside the list's first line,
// a rule at the bottom and a background reaching down to the band's bottom.
class StretchingList : public ::testing::Test {
protected:
    StretchingList() {
        setUpSmallPage(report);
        report.setPipeline(&data);
        Band& detail = report.createBand(BandKind::Detail, "detail");
        detail.setHeight(12);
        auto& shade = detail.add(std::make_unique<Shape>("shade"));
        shade.setGeometry(75, 0, 5, 12);
        shade.setParentHeight(true);
        addLabel(detail, "lblList", "Lista:", 0, 0, 12, 4);
        list = &addText(detail, "txtList", "LIST", 13, 0, 40, 4);
        list->setStretch(true);
        addLabel(detail, "lblBeside", "CODE", 60, 0, 14, 4);
        addLabel(detail, "lblDates", "Datas:", 0, 5, 12, 4);
        addText(detail, "txtDate", "DATE", 13, 5, 20, 4);
        auto& rule = detail.add(std::make_unique<Line>("rule"));
        rule.setGeometry(0, 11, 80, 0.3);
    }

    MemoryPipeline data{"Data", {"LIST", "DATE"}};
    Report report{"growth"};
    DBText* list = nullptr;
};

TEST_F(StretchingList, ElementsBelowMoveDownWithItAndTheBandGrows) {
    QString longList;
    for (int code = 101; code <= 120; ++code) longList += (longList.isEmpty() ? "" : " , ") + QString::number(code);
    data.setRows({Row{longList.toStdString(), "01/03/2024"}, Row{"1 , 2", "02/03/2024"}, Row{"7", "03/03/2024"}});
    const Document doc = layoutReport(report);
    const Page& page = doc.pages[0];
    TextMetrics metrics;
    const Coord lineHeight = metrics.lineHeight(list->font());
    const auto lines = static_cast<Coord>(metrics.wrap(longList, list->font(), mm(40)).size());
    ASSERT_GE(lines, 3);
    const Coord growth = mm(0) + lines * lineHeight - mm(4);
    const Coord top = mm(20);  // below the 10 mm page header

    struct Case {
        const char* text;
        Coord y;
    } cases[] = {
        {"Lista:", top},                             // beside the list's first line: stays
        {"CODE", top},                               // beside it, right: stays
        {"Datas:", top + mm(5) + growth},            // below: moves with the list
        {"01/03/2024", top + mm(5) + growth},
        {"02/03/2024", top + mm(12) + growth + mm(5)},  // the next row starts below the grown band
        {"03/03/2024", top + mm(12) + growth + mm(12) + mm(5)},  // a short list keeps the design
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(yOf(page, c.text), c.y);
    }
    std::vector<Coord> rules, shades;
    for (const DrawItem& item : page.items) {
        if (const auto* line = std::get_if<LineItem>(&item)) rules.push_back(line->y1);
        if (const auto* shape = std::get_if<RectItem>(&item)) shades.push_back(shape->box.height);
    }
    EXPECT_EQ(rules, (std::vector<Coord>{top + mm(11) + growth, top + mm(12) + growth + mm(11),
                                         top + mm(24) + growth + mm(11)}));
    EXPECT_EQ(shades, (std::vector<Coord>{mm(12) + growth, mm(12), mm(12)}));
    expectNoTextOverAnother(page);
}

TEST_F(StretchingList, ACappedListEndsInAnEllipsisAfterItsLastLine) {
    QString longList;
    for (int code = 1001; code <= 1200; ++code) longList += (longList.isEmpty() ? "" : " , ") + QString::number(code);
    data.setRows({Row{longList.toStdString(), "01/03/2024"}});
    list->setMaxLines(3);
    const Document doc = layoutReport(report);
    const Page& page = doc.pages[0];
    TextMetrics metrics;
    std::vector<const TextItem*> lines;
    for (const TextItem* t : textItems(page))
        if (t->box.x == mm(10 + 13) && t->text != "01/03/2024") lines.push_back(t);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines.back()->text.endsWith(QStringLiteral("…"))) << lines.back()->text.toStdString();
    EXPECT_LE(metrics.width(lines.back()->text, list->font()), mm(40));
    EXPECT_EQ(yOf(page, "01/03/2024"), mm(20) + mm(5) + 3 * metrics.lineHeight(list->font()) - mm(4));
    expectNoTextOverAnother(page);
}

class BrazilianFigures : public ::testing::Test {
private:
    testsupport::ScopedFormatSettings brazilian_;
};

// Two right-aligned columns 0.2 mm apart (pieces, then weight), as the
// product table has them, and a caption below.
TEST_F(BrazilianFigures, NeverPrintOverTheNextColumnAndKeepEveryDigit) {
    MemoryPipeline data{"Data", {"ROW", "PIECES", "WEIGHT"}};
    data.setRows({Row{"r1", 848, 84255.819}, Row{"r2", 12, 148020872368.613}, Row{"r3", 1320308, 5.5},
                  Row{"r4", 1, 1}});
    Report report("figures");
    setUpSmallPage(report);
    report.setPipeline(&data);
    Band& detail = report.createBand(BandKind::Detail, "detail");
    detail.setHeight(3.4);
    addText(detail, "row", "ROW", 0, 0.3, 10, 3.0).setFont(FontSpec{"Arial", 7});
    DBText& pieces = addText(detail, "pieces", "PIECES", 20, 0.3, 4.0, 3.0, "0,;-0,");
    DBText& weight = addText(detail, "weight", "WEIGHT", 24.2, 0.3, 10.6, 3.0, "#,0.000;-#,0.000");
    for (DBText* t : {&pieces, &weight}) {
        t->setAlignment(TextAlign::Right);
        t->setFont(FontSpec{"Arial", 7});
    }
    const Document doc = layoutReport(report);
    const Page& page = doc.pages[0];
    expectNoTextOverAnother(page);

    TextMetrics metrics;
    // Texts of a column on row r, top to bottom.
    auto column = [&](double x, const char* row, const char* next) {
        std::vector<const TextItem*> out;
        for (const TextItem* t : textItems(page))
            if (t->box.x == mm(10 + x) && t->box.y >= yOf(page, row) - mm(1) && t->box.y < yOf(page, next) - mm(1))
                out.push_back(t);
        return out;
    };
    struct Case {
        const char* row;
        const char* next;
        double x;
        std::vector<QString> lines;
    } cases[] = {
        {"r1", "r2", 20, {"848"}},              // three digits: a little smaller
        {"r1", "r2", 24.2, {"84.255,819"}},
        {"r2", "r3", 24.2, {"148.020.872.368,", "613"}},  // past half size: a second line
        {"r3", "r4", 20, {"1.320.", "308"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.lines.front().toStdString());
        const auto printed = column(c.x, c.row, c.next);
        ASSERT_EQ(printed.size(), c.lines.size());
        for (size_t i = 0; i < printed.size(); ++i) {
            EXPECT_EQ(printed[i]->text, c.lines[i]);
            // A hair of the box stays free left of every figure, so it never
            // touches the column before.
            EXPECT_LE(metrics.width(printed[i]->text, printed[i]->font), printed[i]->box.width - mm(0.5));
            EXPECT_GE(printed[i]->font.pointSize, 3.5);
            if (c.lines.size() > 1) {
                EXPECT_EQ(printed[i]->font.pointSize, 3.5);
            }
        }
    }
    // Two half-size lines fit the designed row: the rows keep their places.
    EXPECT_EQ(yOf(page, "r3") - yOf(page, "r2"), mm(3.4));
}

}  // namespace
}  // namespace report::test

// How values read on paper: display formats, nulls, zero totals, stretching
// texts.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "report/layout_engine.h"
#include "report/text_metrics.h"
#include "report_fixture.h"
#include "rtl/format_settings.h"
#include "testsupport/format_settings.h"

namespace report::test {
namespace {

using Row = MemoryPipeline::Row;

// The expected texts of these tests rely on this scoped setting: a dot groups thousands and a
// comma marks decimals.
class BrazilianSettings : public ::testing::Test {
private:
    testsupport::ScopedFormatSettings brazilian_;
};

TEST_F(BrazilianSettings, DisplayFormatsNullsAndZeroTotals) {
    MemoryPipeline data{"Data", {"NAME", "HEADS", "WEIGHT", "WHEN"}};
    // Row one has a null name and row two a null date, so those two cells print nothing; both rows
    // have zero heads.
    data.setRows({Row{rtl::Variant::null(), 0, 1234.5, rtl::Variant(rtl::encodeDateTime(2024, 3, 5, 14, 7))},
                  Row{"x", 0, 0.25, rtl::Variant::null()}});
    Report report("formats");
    setUpSmallPage(report);
    report.setPipeline(&data);
    Band& detail = report.createBand(BandKind::Detail, "detail");
    detail.setHeight(5);
    addText(detail, "name", "NAME", 0, 0);
    addText(detail, "heads", "HEADS", 10, 0, 10, 4, "#,0;-#,0");
    addText(detail, "weight", "WEIGHT", 20, 0, 20, 4, "#,0.000;-#,0.000");
    addText(detail, "when", "WHEN", 40, 0, 30, 4, "dd/mm/yyyy hh:mm");
    Band& summary = report.createBand(BandKind::Summary, "summary");
    summary.setHeight(5);
    // Unlike the detail's "#,0", this sum's format prints nothing for its zero total.
    addSum(summary, "sumHeads", "HEADS", nullptr, 0, 0, "#.###.###,#;-#.###.###,#");
    addSum(summary, "sumWeight", "WEIGHT", nullptr, 20, 0, "#,0.000;-#,0.000");
    auto& printed = summary.add(std::make_unique<SystemVariable>("printed"));
    printed.setVariable(SystemVariableKind::PrintDateTime);
    printed.setDisplayFormat("dd/mm/yyyy hh:mm");
    printed.setGeometry(50, 0, 30, 4);

    LayoutOptions options;
    // A fixed print time makes the PrintDateTime text predictable instead of following the clock.
    options.fixedPrintTime = true;
    options.printTime = rtl::encodeDateTime(2026, 12, 16, 8, 30);
    const Document doc = layoutReport(report, options);
    // Trace: HEAD and page number, row one without its null name ("0", 1234.5, date), row two
    // without its null date, then 1234.5 + 0.25 = "1.234,750", with no text for the zero head
    // total.
    EXPECT_EQ(texts(doc.pages[0]),
              (std::vector<std::string>{"HEAD", "1", "0", "1.234,500", "05/03/2024 14:07", "x", "0", "0,250",
                                        "1.234,750", "16/12/2026 08:30", "FOOT"}));
    // The zero head total prints nothing at all, and neither do the nulls.
    EXPECT_EQ(yOf(doc.pages[0], "1.234,750"), mm(30));
    // Nulls and zero sums must leave no draw item at all, not even an empty one.
    for (const DrawItem& item : doc.pages[0].items)
        if (const auto* text = std::get_if<TextItem>(&item)) {
            EXPECT_FALSE(text->text.isEmpty());
        }
}

TEST_F(BrazilianSettings, ValuesWiderThanTheirBoxShrinkDownToHalfSizeThenBreakLabelsDoNot) {
    MemoryPipeline data{"Data", {"WEIGHT"}};
    // 12.5 fits the 14 mm box at design size, 43212702.488 fits only when shrunk, and 1.0e17 is
    // too wide even at half size, so it breaks over several lines.
    data.setRows({Row{12.5}, Row{43212702.488}, Row{1.0e17}});
    Report report("fit");
    setUpSmallPage(report);
    report.setPipeline(&data);
    Band& detail = report.createBand(BandKind::Detail, "detail");
    detail.setHeight(5);
    DBText& weight = addText(detail, "weight", "WEIGHT", 0, 0, 14, 4, "#,0.000;-#,0.000");
    weight.setAlignment(TextAlign::Right);
    addLabel(detail, "caption", QStringLiteral("uma legenda larga demais"), 20, 0, 5, 4);
    Band& summary = report.createBand(BandKind::Summary, "summary");
    summary.setHeight(5);
    // Narrowing the sum to 14 mm puts the total in the column that the loop below collects.
    addSum(summary, "total", "WEIGHT", nullptr, 0, 0, "#,0.000;-#,0.000").setGeometry(0, 0, 14, 4);

    const Document doc = layoutReport(report);
    TextMetrics metrics;
    // The design size is the reference: shrinking stops at half of it, and only a value drawn
    // smaller counts as shrunk.
    const double designed = weight.font().pointSize;
    // The figures of the 14 mm column, in print order: every digit is there.
    QString column;
    for (const DrawItem& drawn : doc.pages[0].items) {
        const auto* item = std::get_if<TextItem>(&drawn);
        // Only 14 mm boxes pass: the weight values and the total, not the 5 mm caption.
        if (!item || item->box.width != mm(14)) continue;
        SCOPED_TRACE(item->text.toStdString());
        // A piece ending in '.' is part of a figure broken across lines and joins the next piece
        // directly; each finished figure ends with "|".
        column += item->text + (item->text.endsWith('.') ? "" : "|");
        EXPECT_GE(item->font.pointSize, designed / 2);
        // A hair of the box stays free on the left of a right-aligned figure.
        EXPECT_LE(metrics.width(item->text, item->font), item->box.width - mm(0.5));
        // Only "12,500" fits without shrinking.
        if (item->font.pointSize == designed) {
            EXPECT_EQ(item->text, "12,500");
        }
    }
    EXPECT_EQ(column.toStdString(), "12,500|43.212.702,488|100.000.000.000.000.000,000|100.000.000.043.213.000,000|");
    struct Case {
        const char* text;
        bool shrinks;
    };
    const Case oneLine[] = {
        {"12,500", false},
        {"43.212.702,488", true},
        {"uma legenda larga demais", false},  // a designed caption keeps its font
    };
    for (const Case& c : oneLine) {
        SCOPED_TRACE(c.text);
        const TextItem* item = nullptr;
        for (const DrawItem& drawn : doc.pages[0].items)
            if (const auto* t = std::get_if<TextItem>(&drawn); t && t->text == QString::fromUtf8(c.text)) item = t;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->font.pointSize < designed, c.shrinks);
        // Shrunk or not, a value on one line stands on the baseline of its 5 mm line.
        const Coord fromFirstLine = item->box.y + metrics.ascent(item->font) - metrics.ascent(weight.font()) -
                                    yOf(doc.pages[0], "12,500");
        // Adding 5 mm before the second modulo keeps the remainder in [0, 5 mm) for negative
        // distances too, e.g. -1 gives mm(5) - 1.
        const Coord offLine = ((fromFirstLine % mm(5)) + mm(5)) % mm(5);
        // Allows 2 units of rounding on either side of a multiple of 5 mm.
        EXPECT_TRUE(offLine <= 2 || offLine >= mm(5) - 2) << fromFirstLine;
    }
}

TEST(StretchingText, WrapsAtWordsAndGrowsItsBand) {
    const QString words = QStringLiteral("uma descrição longa que não cabe numa linha só e continua");
    MemoryPipeline data{"Data", {"TEXT"}};
    data.setRows({Row{words.toStdString()}, Row{"short"}});
    Report report("stretch");
    setUpSmallPage(report);
    report.setPipeline(&data);
    Band& detail = report.createBand(BandKind::Detail, "detail");
    detail.setHeight(5);
    DBText& text = addText(detail, "text", "TEXT", 0, 1, 30, 4);
    text.setStretch(true);
    const Document doc = layoutReport(report);
    const Page& page = doc.pages[0];

    TextMetrics metrics;
    // Each wrapped line of the stretched text is taken to advance by this height at the design
    // font.
    const Coord lineHeight = metrics.lineHeight(text.font());
    std::vector<const TextItem*> lines;
    for (const DrawItem& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item); t && t->box.y >= mm(21) && t->text != "short")
            if (t->box.y < yOf(page, "short")) lines.push_back(t);
    ASSERT_GE(lines.size(), 3u);
    QStringList joined;
    for (const TextItem* line : lines) {
        EXPECT_LE(metrics.width(line->text, line->font), mm(30)) << line->text.toStdString();
        joined << line->text;
    }
    // Rejoining with single spaces rebuilds the input, so lines break only at the spaces between
    // words and no word is lost.
    EXPECT_EQ(joined.join(' '), words);
    // The next row starts below the last line, not at the designed 5 mm.
    EXPECT_EQ(yOf(page, "short"), mm(20) + mm(1) + static_cast<Coord>(lines.size()) * lineHeight + mm(1));
}

TEST(StretchingText, ArialResolvesToAMetricCompatibleFont) {
    // The default FontSpec, turned into a QFont, must be matched by Qt to the Liberation Sans
    // family.
    const QFontInfo info(toQFont(FontSpec{}));
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
}

}  // namespace
}  // namespace report::test

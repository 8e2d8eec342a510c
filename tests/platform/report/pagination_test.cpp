// Pagination of grouped reports: keep-together moves, splits, reprinted group
// headers, totals with reset groups, band events.
#include <gtest/gtest.h>

#include "report/layout_engine.h"
#include "report_fixture.h"

namespace report::test {
namespace {

using Row = MemoryPipeline::Row;

// Sections of 5 mm rows under a 5 mm section header and a 5 mm footer total;
// the summary holds the grand total.
class SectionReport : public ::testing::Test {
protected:
    SectionReport() {
        setUpSmallPage(report);
        report.setPipeline(&rows);
        section = &report.addGroup("gSection", "SECTION");
        section->setKeepTogether(true);
        section->setReprintHeader(true);
        section->header().setHeight(5);
        addLabel(section->header(), "lblSection", "Section", 0, 0);
        addText(section->header(), "txtSection", "SECTION", 25, 0);
        section->footer().setHeight(5);
        addSum(section->footer(), "sumSection", "QTY", section, 50, 0);
        Band& detail = report.createBand(BandKind::Detail, "detail");
        detail.setHeight(5);
        addText(detail, "txtName", "NAME", 0, 0);
        Band& summary = report.createBand(BandKind::Summary, "summary");
        summary.setHeight(5);
        addSum(summary, "sumAll", "QTY", nullptr, 50, 0);
    }

    void addSection(const std::string& name, int count, int qty = 1) {
        for (int i = 1; i <= count; ++i)
            rows.appendRow(Row{name, name + std::to_string(i), rtl::Variant(qty)});
    }

    MemoryPipeline rows{"Rows", {"SECTION", "NAME", "QTY"}};
    Report report{"sections"};
    Group* section = nullptr;
};

TEST_F(SectionReport, GroupThatDoesNotFitMovesWholeToTheNextPage) {
    addSection("A", 6);  // 40 mm: page 1 from 20 to 60
    addSection("B", 4);  // 30 mm: does not fit in the 20 mm left
    const Document doc = layoutReport(report);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_FALSE(contains(doc.pages[0], "B1"));
    EXPECT_EQ(texts(doc.pages[0]).back(), "FOOT");
    EXPECT_EQ(yOf(doc.pages[1], "B"), mm(20));  // section header at the top of the body
    EXPECT_EQ(yOf(doc.pages[1], "B4"), mm(40));
    EXPECT_EQ(texts(doc.pages[1]), (std::vector<std::string>{"HEAD", "2", "Section", "B", "B1", "B2", "B3",
                                                              "B4", "4", "10", "FOOT"}));
}

TEST_F(SectionReport, GroupTallerThanAPageSplitsWithItsHeaderReprinted) {
    addSection("A", 6, 1);
    addSection("B", 15, 2);  // 85 mm: moves once, then splits
    std::vector<bool> repeats;
    section->header().setBeforePrint([&](Band& band) { repeats.push_back(band.isRepeat()); });
    const Document doc = layoutReport(report);
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_FALSE(contains(doc.pages[0], "B1"));
    // Page 2: header and 11 rows; page 3: reprinted header and the rest.
    EXPECT_TRUE(contains(doc.pages[1], "B11"));
    EXPECT_FALSE(contains(doc.pages[1], "B12"));
    EXPECT_EQ(yOf(doc.pages[2], "B"), mm(20));
    EXPECT_EQ(yOf(doc.pages[2], "B12"), mm(25));
    EXPECT_EQ(yOf(doc.pages[2], "30"), mm(45));  // section total, 15 x 2, after the move
    EXPECT_EQ(yOf(doc.pages[2], "36"), mm(50));  // grand total 6 + 30
    // A, B (first try on page 1), B (moved), B (repeat on page 3).
    EXPECT_EQ(repeats, (std::vector<bool>{false, false, false, true}));
}

TEST_F(SectionReport, TotalsResetPerGroupAndSurviveTheKeepTogetherMove) {
    addSection("A", 6, 3);
    addSection("B", 4, 5);
    addSection("C", 2, 7);
    const Document doc = layoutReport(report);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(yOf(doc.pages[0], "18"), mm(55));  // A: 6 x 3
    EXPECT_TRUE(contains(doc.pages[1], "20"));   // B: 4 x 5, summed once although laid out twice
    EXPECT_TRUE(contains(doc.pages[1], "14"));   // C: 2 x 7
    EXPECT_TRUE(contains(doc.pages[1], "52"));   // all: 18 + 20 + 14
}

// What the bands printed, as a workbook of the run reads it: the handlers'
// decisions hold (a hidden row is there, marked hidden; a hidden element is
// not), and the prints a keep-together move took back are gone.
TEST_F(SectionReport, PrintedFiguresAreThoseOfTheFinishedPages) {
    addSection("A", 6, 3);
    addSection("B", 4, 5);  // laid out on page 1 first, then moved to page 2
    report.detail()->setBeforePrint(
        [this](Band& band) { band.setVisible(rows.value("NAME").toString() != "A2"); });
    report.element("lblSection")->setVisible(false);
    std::vector<PrintedBand> printed;
    LayoutOptions options;
    options.printedBands = &printed;
    const Document doc = layoutReport(report, options);
    ASSERT_EQ(doc.pages.size(), 2u);
    std::vector<std::string> seen;
    for (const PrintedBand& band : printed) {
        std::string line = band.band->name() + (band.visible ? "" : " (hidden)") + (band.repeat ? " (repeat)" : "");
        for (const PrintedValue& value : band.values) line += " " + value.text.toStdString();
        seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "header HEAD", "gSection.header A", "detail A1", "detail (hidden) A2", "detail A3",
                        "detail A4", "detail A5", "detail A6", "gSection.footer 18", "footer FOOT",  //
                        "header HEAD", "gSection.header B", "detail B1", "detail B2", "detail B3", "detail B4",
                        "gSection.footer 20", "summary 38", "footer FOOT"}));
    const PrintedValue& total = printed[16].values.at(0);
    EXPECT_EQ(total.element->name(), "sumSection");
    EXPECT_EQ(total.field, "QTY");
    EXPECT_EQ(total.value.toDouble(), 20.0);
}

TEST_F(SectionReport, LastWhereNonZeroKeepsTheValueOfTheLastRowThatCountsAndProgressIsReported) {
    // A section whose last rows have QTY 0: the total keeps the
    // value of the last row with QTY, per section, and 0 when none has one.
    rows.appendRow(Row{"A", "A1", rtl::Variant(4)});
    rows.appendRow(Row{"A", "A2", rtl::Variant(6)});
    rows.appendRow(Row{"A", "A3", rtl::Variant(0)});
    rows.appendRow(Row{"B", "B1", rtl::Variant(0)});
    DBCalc& last = addSum(section->footer(), "lastQty", "QTY", section, 70, 0);
    last.setCalcKind(CalcKind::LastWhereNonZero);
    last.setConditionField("QTY");
    std::vector<int> progress;
    LayoutOptions options;
    options.onPageDone = [&](int pages) { progress.push_back(pages); };
    const Document doc = layoutReport(report, options);
    std::vector<std::string> lastValues;
    for (const Page& page : doc.pages)
        for (const DrawItem& item : page.items)
            if (const auto* text = std::get_if<TextItem>(&item))
                if (text->box.x == mm(70 + report.page().marginLeft)) lastValues.push_back(text->text.toStdString());
    EXPECT_EQ(lastValues, (std::vector<std::string>{"6", "0"}));
    EXPECT_EQ(progress.size(), doc.pages.size());
    EXPECT_EQ(progress.back(), static_cast<int>(doc.pages.size()));
}

TEST_F(SectionReport, BeforePrintHidesBandsAndChangesHeights) {
    addSection("A", 4, 1);
    rows.moveTo(0);
    report.detail()->setBeforePrint([&](Band& band) {
        band.setVisible(rows.value("NAME").toString() != "A2");
        band.setHeight(rows.value("NAME").toString() == "A3" ? 8 : 5);
    });
    section->footer().setBeforePrint([](Band& band) { band.setHeight(2); });
    const Document doc = layoutReport(report);
    ASSERT_EQ(doc.pages.size(), 1u);
    const Page& page = doc.pages[0];
    EXPECT_FALSE(contains(page, "A2"));
    EXPECT_EQ(yOf(page, "A1"), mm(25));
    EXPECT_EQ(yOf(page, "A3"), mm(30));  // A2 hidden takes no room
    EXPECT_EQ(yOf(page, "A4"), mm(38));  // A3 8 mm high
    EXPECT_EQ(yOf(page, "4"), mm(43));   // hidden rows still count in the total
    EXPECT_EQ(yOf(page, "FOOT"), mm(80));
    // The summary follows the 2 mm footer.
    const std::vector<std::string> all = texts(page);
    EXPECT_EQ(std::count(all.begin(), all.end(), "4"), 2);
    EXPECT_EQ(yOf(page, "FOOT") - mm(2), mm(78));
}

TEST_F(SectionReport, BeforePrintChangesCaptionsAndFieldsForLaterPrints) {
    addSection("A", 1);
    addSection("B", 1);
    section->header().setBeforePrint([&](Band&) {
        const bool a = rows.value("SECTION").toString() == "A";
        report.get<Label>("lblSection").setCaption(a ? "First" : "Second");
        report.get<DBText>("txtName").setField(a ? "NAME" : "SECTION");
        report.get<DBCalc>("sumSection").setVisible(a);
    });
    const Document doc = layoutReport(report);
    EXPECT_EQ(texts(doc.pages[0]), (std::vector<std::string>{"HEAD", "1", "First", "A", "A1", "1", "Second",
                                                              "B", "B", "2", "FOOT"}));
}

TEST_F(SectionReport, PageNumbersAndFootersOnEveryPage) {
    addSection("A", 9);  // 55 mm each: one section per page
    addSection("B", 9);
    addSection("C", 9);
    const Document doc = layoutReport(report);
    ASSERT_EQ(doc.pages.size(), 3u);
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        EXPECT_EQ(texts(doc.pages[i]).front(), "HEAD");
        EXPECT_TRUE(contains(doc.pages[i], std::to_string(i + 1)));
        EXPECT_EQ(yOf(doc.pages[i], "FOOT"), mm(80));
    }
}

TEST_F(SectionReport, PageLimitStopsBeforeTheEndOfData) {
    addSection("A", 11);
    addSection("B", 11);
    report.setPageLimit(1);
    EXPECT_EQ(layoutReport(report).pages.size(), 1u);
}

TEST_F(SectionReport, BandTallerThanAPageSplitsWithoutLosingContent) {
    addSection("A", 2);
    report.detail()->setHeight(70);
    auto& shade = report.detail()->add(std::make_unique<Shape>("shade"));
    shade.setGeometry(0, 0, 5, 70);
    addText(*report.detail(), "txtLow", "NAME", 40, 65);
    const Document doc = layoutReport(report);
    // Each 70 mm row starts where the page has room and ends on the next page,
    // under the reprinted section header.
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(texts(doc.pages[0]), (std::vector<std::string>{"HEAD", "1", "Section", "A", "A1", "FOOT"}));
    EXPECT_EQ(texts(doc.pages[1]), (std::vector<std::string>{"HEAD", "2", "Section", "A", "A1", "A2", "FOOT"}));
    EXPECT_EQ(texts(doc.pages[2]),
              (std::vector<std::string>{"HEAD", "3", "Section", "A", "A2", "2", "2", "FOOT"}));
    // The row goes on below the headers from where page 1 cut it (55 mm in).
    EXPECT_EQ(yOf(doc.pages[1], "A1"), mm(25 + 65 - 55));
    EXPECT_EQ(yOf(doc.pages[1], "A2"), mm(25 + 70 - 55));
    EXPECT_EQ(yOf(doc.pages[2], "A2"), mm(25 + 65 - 40));
    for (const Page& page : doc.pages) EXPECT_EQ(yOf(page, "FOOT"), mm(80));
}

TEST_F(SectionReport, StretchedTextLongerThanAPageFlowsOverPages) {
    std::string note;
    for (int i = 1; i <= 40; ++i) note += "line" + std::to_string(i) + (i < 40 ? "\n" : "");
    rows.appendRow(Row{"A", note, rtl::Variant(1)});
    report.get<DBText>("txtName").setStretch(true);
    const Document doc = layoutReport(report);
    ASSERT_GE(doc.pages.size(), 2u);
    int expected = 1;
    for (const Page& page : doc.pages) {
        EXPECT_EQ(yOf(page, "FOOT"), mm(80));
        for (const DrawItem& item : page.items)
            if (const auto* text = std::get_if<TextItem>(&item); text && text->text.startsWith("line")) {
                EXPECT_EQ(text->text.toStdString(), "line" + std::to_string(expected++));
                EXPECT_LE(text->box.bottom(), mm(80));
            }
    }
    EXPECT_EQ(expected, 41);
    EXPECT_TRUE(contains(doc.pages.back(), "1"));  // the section total after the last line
}

TEST_F(SectionReport, OneUnbreakableWordIsCutIntoPiecesThatFit) {
    const std::string word(3000, 'W');
    rows.appendRow(Row{"A", word, rtl::Variant(1)});
    report.get<DBText>("txtName").setStretch(true);
    const Document doc = layoutReport(report);
    std::string joined;
    for (const Page& page : doc.pages)
        for (const DrawItem& item : page.items)
            if (const auto* text = std::get_if<TextItem>(&item); text && text->text.startsWith("W")) {
                joined += text->text.toStdString();
                EXPECT_LE(text->text.size(), 20);  // a 20 mm box holds a few capitals
                EXPECT_GE(text->text.size(), 3);
            }
    EXPECT_EQ(joined, word);
}

TEST_F(SectionReport, MarginsThatLeaveNoRoomAreNamed) {
    addSection("A", 1);
    const struct {
        double top, bottom, left, right;
        const char* message;
    } cases[] = {
        {50, 50, 10, 10, "Report sections: the page margins leave no room to print (page 100 x 100 mm)"},
        {10, 10, 60, 45, "Report sections: the page margins leave no room to print (page 100 x 100 mm)"},
        {40, 40, 10, 10, "Report sections: the margins, the page header and the page footer leave no room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        report.page().marginTop = c.top;
        report.page().marginBottom = c.bottom;
        report.page().marginLeft = c.left;
        report.page().marginRight = c.right;
        try {
            layoutReport(report);
            ADD_FAILURE() << "laid out";
        } catch (const ReportError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST_F(SectionReport, UnknownFieldsAreNamed) {
    addSection("A", 1);
    report.get<DBText>("txtName").setField("NOPE");
    try {
        layoutReport(report);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_STREQ(e.what(), "Element txtName: field NOPE is not in pipeline Rows");
    }
    report.get<DBText>("txtName").setField("NAME");
    rows.appendRow(Row{"A", "A2", "many"});
    try {
        layoutReport(report);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Element sumSection: QTY is not a number", 0), 0u) << e.what();
    }
    section->setBreakField("MISSING");
    EXPECT_THROW(layoutReport(report), ReportError);
}

TEST_F(SectionReport, ClosedPipelinePrintsNoRowsUnlessTheEngineMayOpenIt) {
    addSection("A", 2);
    rows.close();
    Document doc = layoutReport(report);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_FALSE(contains(doc.pages[0], "A1"));
    EXPECT_FALSE(rows.active());
    rows.setAutoOpen(true);
    doc = layoutReport(report);
    EXPECT_TRUE(contains(doc.pages[0], "A1"));
}

// A cursor that stays on the last row when next() runs past it, as query data
// sets do.
class StickyCursor : public DataPipeline {
public:
    explicit StickyCursor(MemoryPipeline& rows) : DataPipeline("Sticky"), rows_(rows) {}
    bool active() const override { return true; }
    void open() override {}
    void first() override {
        row_ = 0;
        eof_ = rows_.rowCount() == 0;
    }
    void next() override {
        if (row_ + 1 < rows_.rowCount()) ++row_;
        else eof_ = true;
    }
    bool eof() const override { return eof_; }
    int recordNumber() const override { return row_; }
    void moveTo(int row) override {
        row_ = row;
        eof_ = false;
    }
    bool hasField(std::string_view field) const override { return rows_.hasField(field); }
    rtl::Variant value(std::string_view field) const override {
        rows_.moveTo(row_);
        return rows_.value(field);
    }

private:
    MemoryPipeline& rows_;  // read through its cursor
    int row_ = 0;
    bool eof_ = false;
};

TEST_F(SectionReport, CursorsThatStayOnTheLastRowGiveTheSamePages) {
    addSection("A", 6, 3);
    addSection("B", 15, 5);
    addSection("C", 2, 7);
    const Document expected = layoutReport(report);
    StickyCursor sticky(rows);
    report.setPipeline(&sticky);
    EXPECT_EQ(layoutReport(report).pages, expected.pages);
}

}  // namespace
}  // namespace report::test

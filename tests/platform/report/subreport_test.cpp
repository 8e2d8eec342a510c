// Sub-reports in a group footer: a fresh walk over the child's rows each time
// the footer prints, flowing across pages without restarting, while the host's
// group header handler reopens the child's data set.
#include <gtest/gtest.h>

#include "report/layout_engine.h"
#include "report_fixture.h"

namespace report::test {
namespace {

using Row = MemoryPipeline::Row;

class SubReportFooter : public ::testing::Test {
protected:
    SubReportFooter() {
        setUpSmallPage(report);
        report.setPipeline(&sections);
        section = &report.addGroup("gSection", "SECTION");
        section->setKeepTogether(true);
        section->setReprintHeader(true);
        section->header().setHeight(5);
        addText(section->header(), "txtSection", "SECTION", 0, 0);
        Band& detail = report.createBand(BandKind::Detail, "detail");
        detail.setHeight(5);
        addText(detail, "txtName", "NAME", 0, 0);
        Band& footer = section->footer();
        footer.setHeight(10);
        addLabel(footer, "lblProducts", "Products", 0, 0);
        auto& sub = footer.add(std::make_unique<SubReport>("subProducts"));
        sub.setGeometry(5, 5, 80, 5);

        Report& child = sub.child();
        child.setPipelineName("Products");
        EXPECT_EQ(report.bindPipeline(products), 1);
        kind = &child.addGroup("gKind", "KIND");
        kind->setReprintHeader(true);
        kind->header().setHeight(5);
        addLabel(kind->header(), "lblKind", "Kind", 0, 0);
        Band& row = child.createBand(BandKind::Detail, "productRow");
        row.setHeight(5);
        addText(row, "txtProduct", "PRODUCT", 0, 0);
        kind->footer().setHeight(5);
        addSum(kind->footer(), "sumKind", "W", kind, 40, 0);
        Band& total = child.createBand(BandKind::Summary, "productTotal");
        total.setHeight(5);
        addLabel(total, "lblTotal", "Total", 0, 0);
        addSum(total, "sumProducts", "W", nullptr, 40, 0);
    }

    static std::vector<Row> productRows(const std::string& prefix, int count) {
        std::vector<Row> out;
        for (int i = 1; i <= count; ++i) out.push_back(Row{"PRODUCT", prefix + std::to_string(i), rtl::Variant(i)});
        return out;
    }

    // Every product text of the document in order, with the page it is on.
    std::vector<std::string> productTrail(const Document& doc) const {
        std::vector<std::string> out;
        for (const Page& page : doc.pages)
            for (const std::string& text : texts(page))
                if (text.size() > 1 && (text[0] == 'P' || text[0] == 'Q') && std::isdigit(text[1]))
                    out.push_back(std::to_string(page.number) + ":" + text);
        return out;
    }

    MemoryPipeline sections{"Sections", {"SECTION", "NAME"}};
    MemoryPipeline products{"Products", {"KIND", "PRODUCT", "W"}};
    Report report{"withSub"};
    Group* section = nullptr;
    Group* kind = nullptr;
};

TEST_F(SubReportFooter, FlowsAcrossAPageBreakWithoutRestartingWhileTheHeaderReopensItsData) {
    sections.setRows({Row{"S1", "n1"}, Row{"S1", "n2"}});
    products.setRows(productRows("P", 14));
    products.close();
    std::vector<bool> repeats;
    section->header().setBeforePrint([&](Band& band) {
        repeats.push_back(band.isRepeat());
        products.close();  // reopened on every print, repeats included
        products.open();
    });
    const Document doc = layoutReport(report);
    ASSERT_EQ(doc.pages.size(), 2u);
    std::vector<std::string> expected;
    for (int i = 1; i <= 14; ++i) expected.push_back((i <= 7 ? "1:P" : "2:P") + std::to_string(i));
    EXPECT_EQ(productTrail(doc), expected);
    EXPECT_EQ(repeats, (std::vector<bool>{false, true}));
    // Page 2: the section header and the kind header reprinted, then the rest.
    const Page& second = doc.pages[1];
    EXPECT_EQ(yOf(second, "S1"), mm(20));
    EXPECT_EQ(yOf(second, "Kind"), mm(25));
    EXPECT_EQ(yOf(second, "P8"), mm(30));
    EXPECT_EQ(yOf(second, "105"), mm(65));  // kind total 1 + ... + 14
    EXPECT_EQ(yOf(second, "Total"), mm(70));
    // Child bands are placed from the sub-report's left edge.
    for (const DrawItem& item : second.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && text->text == "P8") {
            EXPECT_EQ(text->box.x, mm(15));
        }
}

TEST_F(SubReportFooter, EachSectionWalksTheRowsItsHeaderOpened) {
    sections.setRows({Row{"S1", "n1"}, Row{"S2", "n2"}});
    products.close();
    section->header().setBeforePrint([&](Band& band) {
        if (band.isRepeat()) return;  // the sub-report of this section is still printing
        const bool first = sections.value("SECTION").toString() == "S1";
        products.setRows(first ? productRows("P", 2) : productRows("Q", 12));
        products.open();
    });
    const Document doc = layoutReport(report);
    // S1 on page 1 (40 mm); S2 (85 mm) moves to page 2 and splits onto page 3.
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(productTrail(doc),
              (std::vector<std::string>{"1:P1", "1:P2", "2:Q1", "2:Q2", "2:Q3", "2:Q4", "2:Q5", "2:Q6", "2:Q7",
                                        "2:Q8", "3:Q9", "3:Q10", "3:Q11", "3:Q12"}));
    EXPECT_FALSE(contains(doc.pages[0], "S2"));
    EXPECT_TRUE(contains(doc.pages[0], "3"));    // S1's kind total, 1 + 2
    EXPECT_TRUE(contains(doc.pages[2], "78"));   // S2's kind total, 1 + ... + 12, counted once
    EXPECT_EQ(yOf(doc.pages[2], "S2"), mm(20));  // repeated section header
}

TEST_F(SubReportFooter, FootersAndTheSummaryReadTheLastRowOfTheirScope) {
    sections.setRows({Row{"S1", "n1"}});
    products.setRows({Row{"PRODUTO", "P1", 1}, Row{"PRODUTO", "P2", 2}, Row{"SUB", "P3", 4}});
    addText(kind->footer(), "lastOfKind", "PRODUCT", 60, 0, 10, 4);
    addText(*report.band("productTotal"), "lastOfAll", "W", 60, 0, 10, 4, "0");
    const Document doc = layoutReport(report);
    const std::vector<std::string> all = texts(doc.pages[0]);
    ASSERT_GE(all.size(), 14u);
    // Rows, each kind's total beside its last product, the overall total beside the last weight.
    EXPECT_EQ(std::vector<std::string>(all.end() - 14, all.end()),
              (std::vector<std::string>{"Products", "Kind", "P1", "P2", "3", "P2", "Kind", "P3", "4", "P3", "Total", "7", "4",
                                        "FOOT"}));
}

TEST_F(SubReportFooter, ClosingTheDataOfAPrintingSubReportIsAnError) {
    sections.setRows({Row{"S1", "n1"}});
    products.setRows(productRows("P", 14));
    section->header().setBeforePrint([&](Band& band) {
        if (band.isRepeat()) products.close();
    });
    EXPECT_THROW(layoutReport(report), ReportError);
}

TEST_F(SubReportFooter, ClosedChildDataPrintsNoSubReport) {
    sections.setRows({Row{"S1", "n1"}});
    products.setRows(productRows("P", 3));
    products.close();
    const Document doc = layoutReport(report);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_FALSE(contains(doc.pages[0], "Kind"));
    EXPECT_FALSE(contains(doc.pages[0], "Total"));
    EXPECT_EQ(yOf(doc.pages[0], "FOOT"), mm(80));
}

}  // namespace
}  // namespace report::test

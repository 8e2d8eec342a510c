// Layouts as data: the loader builds the model element by element and names
// what is wrong in a bad description.
#include <gtest/gtest.h>

#include "every_kind_report.h"
#include "report/layout_engine.h"
#include "report/layout_loader.h"
#include "report_fixture.h"

namespace report::test {
namespace {

// The fixture report is loaded from a layout description, and each setting is read back as the
// model holds it. Page sizes compare against mm() values. The left margin stays the plain number
// written, although the report's units are inches.
TEST(LayoutLoader, BuildsEveryElementKindWithItsSettings) {
    EveryKindReport fixture(1, 1, 2);
    const Report& report = *fixture.report;
    EXPECT_EQ(report.name(), "rptEveryKind");
    EXPECT_EQ(report.units(), Units::Inches);
    EXPECT_EQ(report.page().pageWidth(), mm(297));
    EXPECT_EQ(report.page().pageHeight(), mm(210));
    EXPECT_DOUBLE_EQ(report.page().marginLeft, 12.7);
    EXPECT_TRUE(report.output().allowPrintToFile);
    // The archive name is stored as written, with its placeholder and backslash still in it.
    EXPECT_EQ(report.output().archiveFileName, "($MyDocuments)\\ReportArchive.raf");
    EXPECT_TRUE(report.stopAtEndOfData());
    // The spreadsheet bands keep the order they are listed in.
    EXPECT_EQ(report.output().spreadsheetBands,
              (std::vector<std::string>{"groupHeader", "detail", "groupFooter", "pageFooter"}));
    EXPECT_EQ(report.output().pdfImageCompression, 25);

    // Positions written in millimetres, read back in the report's inches.
    const auto& title = report.get<Label>("ppTitle");
    // box() holds engine coordinates, so it compares against values built with mm().
    EXPECT_EQ(title.box(), (Rect{mm(214.6), mm(2.9), mm(53.7), mm(6)}));
    // left() gives the same edge in the report's units: 214.6 mm / 25.4 ≈ 8.449 inches, checked to
    // within 1e-3.
    EXPECT_NEAR(title.left(), 214.6 / 25.4, 1e-3);
    EXPECT_EQ(title.alignment(), TextAlign::Right);
    // FontSpec compares as a whole: family, point size and three style flags.
    EXPECT_EQ(title.font(), (FontSpec{"Arial", 14, true, false, false}));
    EXPECT_EQ(report.get<Label>("ppLblBrand").font().family, "Verdana");

    EXPECT_EQ(report.get<DBText>("ppDBQty").displayFormat(), "#,0;-#,0");
    EXPECT_TRUE(report.get<DBText>("ppDBNote").stretch());
    EXPECT_EQ(report.get<DBText>("ppDBNote").maxLines(), 4);
    // The reset group resolves to the same Group object that the report returns by name. An
    // element with no reset group loads with null.
    EXPECT_EQ(report.get<DBCalc>("ppSumQty").resetGroup(), report.group("ppGroupSection"));
    EXPECT_EQ(report.get<DBCalc>("ppSumAll").resetGroup(), nullptr);
    EXPECT_EQ(report.get<SystemVariable>("ppPrintedAt").variable(), SystemVariableKind::PrintDateTime);
    // The fill text is parsed into a QColor.
    EXPECT_EQ(report.get<Shape>("ppShapeCode").fill(), QColor("#D7D7D7"));
    EXPECT_FALSE(report.get<Shape>("ppShapeCode").outline());
    // The line's orientation is read from the description as Vertical.
    EXPECT_EQ(report.get<Line>("ppLineSide").orientation(), Line::Orientation::Vertical);

    // The child report: its own pipeline, groups and fonts, found from the top.
    const Report& child = report.get<SubReport>("ppSubItems").child();
    EXPECT_EQ(child.pipelineName(), "Items");
    // The child's pipeline name resolves to the fixture's own items pipeline object.
    EXPECT_EQ(child.pipeline(), &fixture.items);
    EXPECT_EQ(child.parentReport(), &report);
    // Groups, bands and elements of the child are found through the top-level report, so names are
    // looked up across both levels.
    EXPECT_EQ(report.get<DBCalc>("ppSumKind").resetGroup(), report.group("ppGroupKind"));
    EXPECT_EQ(report.get<DBText>("ppDBItem").font().pointSize, 7);
    EXPECT_EQ(report.get<DBText>("ppDBItem").band(), report.band("ppItemDetail"));
    const Group* section = report.group("ppGroupSection");
    EXPECT_TRUE(section->keepTogether());
    EXPECT_TRUE(section->reprintHeader());
    EXPECT_EQ(section->footer().name(), "ppSectionFooter");
    // A footer height of 11.1 mm reads back as about 0.437 inches.
    EXPECT_NEAR(section->footer().height(), 11.1 / 25.4, 1e-4);
    // get<T> on a name whose element is of another kind throws instead of returning.
    EXPECT_THROW(report.get<Label>("ppDBQty"), ReportError);
}

// A BeforePrint handler sets the height in the report's units, here inches. The gap between two
// following detail rows is therefore exactly that height converted to engine coordinates.
TEST(LayoutLoader, HandlersSetHeightsInTheReportsUnits) {
    EveryKindReport fixture(1, 3, 2);
    fixture.report->band("ppDetail")->setBeforePrint([](Band& band) { band.setHeight(0.3333); });
    const Document doc = layoutReport(*fixture.report);
    const Page& page = doc.pages[0];
    EXPECT_EQ(yOf(page, "row 1.3") - yOf(page, "row 1.2"), toCoord(0.3333, Units::Inches));
}

// One invalid layout text and the exact error message it must produce.
struct BadLayout {
    const char* json;
    const char* message;
};

// gtest prints each parameter by its expected message, so a failing case is named readably.
void PrintTo(const BadLayout& bad, std::ostream* out) { *out << bad.message; }

class LayoutLoaderErrors : public ::testing::TestWithParam<BadLayout> {};

// Loading must throw LayoutError. Reaching FAIL means the text loaded. An exception of any other
// type leaves the test and fails it.
TEST_P(LayoutLoaderErrors, NameWhatIsWrong) {
    try {
        loadLayout(GetParam().json, QStringLiteral("bad.json"));
        FAIL() << "loaded";
    } catch (const LayoutError& e) {
        // The message is compared whole, character by character.
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutLoaderErrors,
    ::testing::Values(
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "labell", "name": "x"}]}})",
                  "Layout bad.json, r/d/x: unknown element kind \"labell\""},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "label", "name": "x", "captoin": "a"}]}})",
                  "Layout bad.json, r/d/x: unknown key \"captoin\""},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "label", "name": "x"}, {"kind": "line", "name": "x"}]}})",
                  "Layout bad.json, r/d/x: duplicate name \"x\""},
        BadLayout{R"({"report": "r", "summary": {"name": "d"}, "detail": {"name": "d"}})",
                  "Layout bad.json, r/d: duplicate name \"d\""},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "dbText", "name": "x"}]}})",
                  "Layout bad.json, r/d/x: missing \"field\""},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "dbText", "name": "x", "field": 3}]}})",
                  "Layout bad.json, r/d/x: \"field\" must be a text"},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "dbCalc", "name": "x", "field": "F", "resetGroup": "g"}]}})",
                  "Layout bad.json, r/d/x: reset group \"g\" is not a group of this report"},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "shape", "name": "x", "fill": "greyish"}]}})",
                  "Layout bad.json, r/d/x: \"fill\" is not a colour"},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "label", "name": "x", "align": "middle"}]}})",
                  "Layout bad.json, r/d/x: \"align\" is \"middle\", not one of left, center, right"},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "height": -1}})",
                  "Layout bad.json, r/d: \"height\" must not be negative"},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "dbCalc", "name": "x", "field": "F", "calc": "lastWhereNonZero"}]}})",
                  "Layout bad.json, r/d/x: missing \"conditionField\""},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "dbCalc", "name": "x", "field": "F", "conditionField": "G"}]}})",
                  "Layout bad.json, r/d/x: \"conditionField\" belongs to \"calc\": \"lastWhereNonZero\""},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "dbText", "name": "x", "field": "F", "maxLines": 2}]}})",
                  "Layout bad.json, r/d/x: \"maxLines\" belongs to a stretching text"},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "dbText", "name": "x", "field": "F", "stretch": true, "maxLines": 2.5}]}})",
                  "Layout bad.json, r/d/x: \"maxLines\" must be a whole number from 1 to 1000"},
        BadLayout{R"({"report": "r", "units": "cm"})", "Layout bad.json, r: \"units\" is \"cm\", not one of mm, inches"},
        BadLayout{R"({"report": "r", "output": {"device": "Fax"}})", "Layout bad.json, r/output: unknown device \"Fax\""},
        BadLayout{R"({"report": "r", "output": {"pdf": {"encrypt": true}}})",
                  "Layout bad.json, r/output/pdf: encryption is not supported"},
        BadLayout{R"({"report": "r", "output": {"spreadsheet": {"bands": ["footer"]}}})",
                  "Layout bad.json, r/output/spreadsheet: \"bands\" holds unknown \"footer\""},
        BadLayout{R"({"report": "r", "groups": [{"name": "g"}]})", "Layout bad.json, r/g: missing \"breakField\""},
        BadLayout{R"({"report": "r", "detail": {"name": "d", "elements": [{"kind": "subReport", "name": "s",
                      "report": {"pageHeader": {"name": "h"}}}]}})",
                  "Layout bad.json, r/d/s/report: unknown key \"pageHeader\""},
        BadLayout{R"({"report": "r", "detail": [1]})", "Layout bad.json, r: \"detail\" must be an object"},
        BadLayout{R"({"report": "r", "summary": {"name": "d", "elements": [{"kind": "barChart", "name": "c",
                      "categoryField": "G"}]}})",
                  "Layout bad.json, r/d/c: \"series\" must be a list of one or more series"},
        BadLayout{R"({"report": "r", "summary": {"name": "d", "elements": [{"kind": "barChart", "name": "c",
                      "categoryField": "G", "series": [{"field": "A", "fill": "#FF0000"}, {"field": "B"}]}]}})",
                  "Layout bad.json, r/d/c/series[1]: missing \"fill\""},
        BadLayout{R"({"report": "r", "summary": {"name": "d", "elements": [{"kind": "barChart", "name": "c",
                      "categoryField": "G", "series": [{"field": "A", "fill": "#FF0000", "style": "pie"}]}]}})",
                  "Layout bad.json, r/d/c/series[0]: \"style\" is \"pie\", not one of bar, marker"},
        BadLayout{R"({"report": "r", "summary": {"name": "d", "elements": [{"kind": "barChart", "name": "c",
                      "categoryField": "G", "series": [{"field": "A", "fill": "#FF0000", "negativeFill": "reddish"}]}]}})",
                  "Layout bad.json, r/d/c/series[0]: \"negativeFill\" is not a colour"},
        BadLayout{R"({"report": "r", "summary": {"name": "d", "elements": [{"kind": "barChart", "name": "c",
                      "series": [{"field": "A", "fill": "#FF0000"}]}]}})",
                  "Layout bad.json, r/d/c: missing \"categoryField\""},
        BadLayout{R"({"report": "r", "summary": {"name": "d", "elements": [{"kind": "barChart", "name": "c",
                      "categoryField": "G", "series": [1,2,3,4,5,6,7,8,9]}]}})",
                  "Layout bad.json, r/d/c: \"series\" holds more than 8 series"},
        BadLayout{R"({"report": "r",)", "Layout bad.json: bad JSON at offset 15: unterminated object"}));

// A layout path that names no file, here a Qt resource path, raises LayoutError rather than
// loading an empty layout.
TEST(LayoutLoader, MissingFileIsAClearError) {
    EXPECT_THROW(loadLayoutFile(QStringLiteral(":/report-tests/layouts/none.json")), LayoutError);
}

}  // namespace
}  // namespace report::test

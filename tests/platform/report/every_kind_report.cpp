/*
 * Loads the every-kind layout from its embedded resource and fills the sections pipeline with
 * sectionCount times rowsPerSection rows. Item rows are made only when the section header prints:
 * its before-print handler refills and opens the items pipeline for the current section.
 */
#include "every_kind_report.h"

#include <QFile>

#include "report/layout_loader.h"

namespace report::test {

using Row = MemoryPipeline::Row;

EveryKindReport::EveryKindReport(int sectionCount, int rowsPerSection, int itemCount)
    : report(loadLayoutFile(QStringLiteral(":/report-tests/layouts/every_kind.json"))),
      itemsPerSection(itemCount) {
    // Rows are named "row s.r" with QTY r. Only the first row of each section gets the long note,
    // and the others get a null one.
    for (int s = 1; s <= sectionCount; ++s)
        for (int r = 1; r <= rowsPerSection; ++r)
            sections.appendRow(Row{"ACME", "Section " + std::to_string(s), "row " + std::to_string(s) + "." +
                                   std::to_string(r), rtl::Variant(r),
                                   r == 1 ? rtl::Variant("a note long enough to wrap over two lines of text in its box")
                                          : rtl::Variant::null()});
    // Items stay closed until the first section header's handler opens them.
    items.close();
    report->bindPipeline(sections);
    report->bindPipeline(items);
    // The handler captures this, so the object must stay at its address while the report is laid
    // out. A repeated header returns at once so the items are not reloaded. With 5 items per
    // section, 5/2 is 2, so items 1 and 2 are "A" and items 3 to 5 are "B".
    report->band("ppSectionHeader")->setBeforePrint([this](Band& band) {
        if (band.isRepeat()) return;
        const std::string section = sections.value("SECTION").toString();
        std::vector<Row> rows;
        for (int i = 1; i <= itemsPerSection; ++i)
            rows.push_back(Row{i <= itemsPerSection / 2 ? "A" : "B", section + " item " + std::to_string(i),
                               rtl::Variant(i * 1.5)});
        items.setRows(std::move(rows));
        items.open();
    });
}

}  // namespace report::test

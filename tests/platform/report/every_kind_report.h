#pragma once
// The test layout with every element kind (layouts/every_kind.json, embedded
// as a resource) over in-memory sections and items.
#include <memory>

#include "report/pipeline.h"
#include "report/report.h"

namespace report::test {

struct EveryKindReport {
    // sections x rowsPerSection rows; each section's items (KIND "A" then "B")
    // are loaded by the section header's handler, skipping repeats.
    EveryKindReport(int sections, int rowsPerSection, int itemsPerSection);

    MemoryPipeline sections{"Sections", {"COMPANY", "SECTION", "NAME", "QTY", "NOTE"}};
    MemoryPipeline items{"Items", {"KIND", "ITEM", "WEIGHT"}};
    std::unique_ptr<Report> report;
    int itemsPerSection;
};

}  // namespace report::test

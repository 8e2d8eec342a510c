#pragma once
// The page of charts after the report's last page (offal-report --charts):
// a report of its own, laid out from ":/yield_offal/graficos_rendimento.json"
// (page header and footer as the report's, a summary band with two bar
// charts), over the production groups of the run that was just printed.
#include <memory>
#include <vector>

#include "report/pipeline.h"
#include "report/printed_band.h"
#include "report/report.h"

namespace yield_offal {

class ChartPage {
public:
    ChartPage();
    ~ChartPage();

    // The page's report filled with what the run printed; none when the run
    // printed no production group.
    std::vector<report::Report*> forRun(const std::vector<report::PrintedBand>& printed);

private:
    report::MemoryPipeline rows_;
    std::unique_ptr<report::Report> report_;
};

}  // namespace yield_offal

#pragma once
// A report of a few pages built in memory for the preview and print form
// tests: A5 portrait, a page header "Relatório de teste" with the page number
// and one detail line "Linha n" per row.
#include <memory>

#include "report/pipeline.h"
#include "report/report.h"

struct SampleReport {
    explicit SampleReport(int rows);

    std::unique_ptr<report::Report> report;
    std::unique_ptr<report::MemoryPipeline> pipeline;
    int pagesProduced = 0;  // page headers printed, over every run
};

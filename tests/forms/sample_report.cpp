/*
 * Builds the sample report in memory. It fills a memory pipeline with one "Linha n" row per
 * requested row, sets an A5-sized page in millimetres and binds the pipeline to the report. It
 * then adds a page header, holding a title and the page number, and a detail band that prints the
 * LINHA field. The header's before-print hook is the only place pagesProduced changes.
 */
#include "sample_report.h"

#include "report/band.h"
#include "report/element.h"

SampleReport::SampleReport(int rows)
    : report(std::make_unique<report::Report>("ppTeste")),
      pipeline(std::make_unique<report::MemoryPipeline>("PipelineTeste", std::vector<std::string>{"LINHA"})) {
    // Rows are numbered from 1, so rows = 3 gives "Linha 1" to "Linha 3"; for rows of zero or less
    // the pipeline stays empty.
    for (int i = 1; i <= rows; ++i) pipeline->appendRow({rtl::Variant(QStringLiteral("Linha %1").arg(i).toStdString())});
    report->setUnits(report::Units::Millimetres);
    // Width 148 and height 210 match the units set just above, followed by four margins of 10.
    report->page() = report::PageSetup{148, 210, report::Orientation::Portrait, 10, 10, 10, 10};
    report->setPipelineName("PipelineTeste");
    report->bindPipeline(*pipeline);

    report::Band& header = report->createBand(report::BandKind::PageHeader, "ppHeaderBand1");
    header.setHeight(12);
    auto& title = header.add(std::make_unique<report::Label>("ppTitulo"));
    title.setGeometry(0, 0, 80, 6);
    title.setCaption(QStringLiteral("Relatório de teste"));
    auto& page = header.add(std::make_unique<report::SystemVariable>("ppPagina"));
    page.setVariable(report::SystemVariableKind::PageNumber);
    page.setGeometry(100, 0, 20, 6);
    // The counter is never reset here, so a report printed twice with two pages each leaves
    // pagesProduced at 4.
    header.setBeforePrint([this](report::Band&) { ++pagesProduced; });

    report::Band& detail = report->createBand(report::BandKind::Detail, "ppDetailBand1");
    detail.setHeight(8);
    auto& line = detail.add(std::make_unique<report::DBText>("ppLinha"));
    line.setGeometry(0, 1, 60, 6);
    line.setField("LINHA");
}

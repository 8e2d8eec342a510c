/*
 * Builds the chart page's report once from its layout and refills its in-memory pipeline for each
 * run. The constructor binds the "PipelineGraficos" rows to the report. forRun gives each printed
 * production group one row and appends the same header values to every row. It returns that
 * report, or an empty list when no group printed.
 */
#include "chart_page.h"

#include "report/layout_loader.h"
#include "run_figures.h"

namespace yield_offal {

namespace {

// The page header's and footer's fields, as the report's own bands print them.
const char* const kHeaderFields[] = {"P_EMPRESA", "P_LINHA_PRODUCAO", "P_DATA_MOVIMENTO", "P_DATA_MOVIMENTO_FINAL",
                                     "P_TABELA_MAE", "NOME_USUARIO"};

// The column order here is the order in which forRun must place each row's values.
std::vector<std::string> fields() {
    std::vector<std::string> names{"GRUPO", "RENDIMENTO", "RENDIMENTO_PONDERADO", "VARIACAO_KG"};
    names.insert(names.end(), std::begin(kHeaderFields), std::end(kHeaderFields));
    return names;
}

// The first band that printed the field gives the value. A field that no band printed yields an
// empty variant.
rtl::Variant firstPrintedValue(const std::vector<report::PrintedBand>& printed, std::string_view field) {
    for (const report::PrintedBand& band : printed)
        if (const report::PrintedValue* v = printedValue(band, field)) return v->value;
    return {};
}

}  // namespace

ChartPage::ChartPage()
    : rows_("PipelineGraficos", fields()),
      report_(report::loadLayoutFile(QStringLiteral(":/yield_offal/graficos_rendimento.json"))) {
    report_->bindPipeline(rows_);
}

ChartPage::~ChartPage() = default;

std::vector<report::Report*> ChartPage::forRun(const std::vector<report::PrintedBand>& printed) {
    const std::vector<GroupFigures> groups = productionGroups(printed);
    if (groups.empty()) return {};
    std::vector<rtl::Variant> header;
    for (const char* field : kHeaderFields) header.push_back(firstPrintedValue(printed, field));
    std::vector<report::MemoryPipeline::Row> rows;
    for (const GroupFigures& g : groups) {
        // The values follow fields(): group text, real yield, target yield and variation in
        // kilograms, then the header values.
        report::MemoryPipeline::Row row{g.group.toStdString(), g.realYield, g.targetYield, g.variationKg};
        row.insert(row.end(), header.begin(), header.end());
        rows.push_back(std::move(row));
    }
    rows_.setRows(std::move(rows));
    return {report_.get()};
}

}  // namespace yield_offal

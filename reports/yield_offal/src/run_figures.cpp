/*
 * Reads figures for one report run back from what its bands printed. printedValue finds a band's
 * value for a field by linear search, and numberOf and textOf turn a missing value into 0 or empty
 * text. productionGroups walks the bands in print order with two flags over the main report's
 * process headers, collecting the innermost group footers of the production section's child
 * report. firstPrintedText returns the text of the first band that printed a field.
 */
#include "run_figures.h"

#include "report/band.h"
#include "report/report.h"
#include "process_sections.h"

namespace yield_offal {

namespace {

double numberOf(const report::PrintedBand& band, std::string_view field) {
    const report::PrintedValue* v = printedValue(band, field);
    // An absent or non-numeric value counts as zero, so a footer with all three figures missing is
    // dropped as an empty group.
    return v && v->value.isNumeric() ? v->value.toDouble() : 0.0;
}

QString textOf(const report::PrintedBand& band, std::string_view field) {
    const report::PrintedValue* v = printedValue(band, field);
    return v ? v->text : QString();
}

bool innermostGroupFooter(const report::Band& band) {
    const auto& groups = band.report()->groups();
    // Only the last group's footer counts; a report with no groups has none.
    return band.kind() == report::BandKind::GroupFooter && !groups.empty() && band.group() == groups.back().get();
}

}  // namespace

const report::PrintedValue* printedValue(const report::PrintedBand& band, std::string_view field) {
    for (const report::PrintedValue& v : band.values)
        if (v.field == field) return &v;
    return nullptr;
}

std::vector<GroupFigures> productionGroups(const std::vector<report::PrintedBand>& printed) {
    std::vector<GroupFigures> groups;
    bool producao = false, done = false;
    for (const report::PrintedBand& band : printed) {
        if (band.repeat) continue;
        const report::Band& b = *band.band;
        if (!b.report()->isChild() && b.kind() == report::BandKind::GroupHeader && printedValue(band, "TIPO_PROCESSO")) {
            // Trace: a Produção header sets producao; the next header sets done, which keeps
            // producao false for any later Produção header.
            done = done || producao;  // the production table prints once, in its own section
            producao = !done && textOf(band, "TIPO_PROCESSO") == kTipoProcessoProducao;
        } else if (producao && b.report()->isChild() && band.visible && innermostGroupFooter(b)) {
            GroupFigures g{textOf(band, "CODIGO_GRUPO") + " - " + textOf(band, "GRUPO"), numberOf(band, "RENDIMENTO"),
                           numberOf(band, "RENDIMENTO_PONDERADO_PRODUTO"), numberOf(band, "VARIACAO_PRODUTO_KG")};
            // A group with any single non-zero figure is kept, e.g. zero yields and -3.5 kg.
            if (g.realYield != 0 || g.targetYield != 0 || g.variationKg != 0) groups.push_back(std::move(g));
        }
    }
    return groups;
}

QString firstPrintedText(const std::vector<report::PrintedBand>& printed, std::string_view field) {
    for (const report::PrintedBand& band : printed)
        if (const report::PrintedValue* v = printedValue(band, field)) return v->text;
    return {};
}

}  // namespace yield_offal

/*
 * Turns the bands one run printed into a workbook. A raw-material sheet comes first, then one
 * sheet per product table (production, and one shared by the reprocessing sections), then a charts
 * sheet when production groups printed. Builder.add sorts each band in print order into the raw
 * table or the current section's product table. finish must run after every band has been added;
 * it writes the sheets with a header taken from the first printed page fields.
 */
#include "yield_offal/report_workbook.h"

#include <map>

#include "report/band.h"
#include "report/report.h"
#include "process_sections.h"
#include "run_figures.h"
#include "workbook_charts.h"
#include "workbook_table.h"

namespace yield_offal {

namespace {

using namespace workbook;

// The raw-material table: the section, then the report's columns (the two
// description columns and the count column change their captions with the
// section; both captions head the column).
std::vector<Column> rawMaterialColumns() {
    // Each column pairs its captions in three languages with the printed fields that fill it. That
    // lets one column take either section's field.
    return {
        {{"Processo", "Proceso", "Process"}, {"TIPO_PROCESSO"}},
        {{"Espécie / Procedência", "Especie / Procedencia", "Species / Origin"}, {"DESCRICAO_ESPECIE", "PROCEDENCIA"}},
        {{"Tipificação / Matéria Prima", "Tipificación / Materia Prima", "Grading / Raw Material"},
         {"DESCRICAO_DESTINO", "MATERIA_PRIMA"}},
        {{"Cabeças Macho", "Cabezas Macho", "Male Heads"}, {"TOTAL_CABECA_MACHO"}},
        {{"Cabeças Fêmea", "Cabezas Hembra", "Female Heads"}, {"TOTAL_CABECA_FEMEA"}},
        {{"Cabeças / Caixas", "Cabezas / Cajas", "Heads / Boxes"}, {"CABECAS"}},
        {{"Peças", "Piezas", "Pieces"}, {"PECAS"}},
        {{"Peso", "Peso", "Weight"}, {"PESO"}},
        {{"Peso Médio", "Peso Medio", "Average Weight"}, {"PESO_MEDIO", "PESO_MEDIO_TOTAL"}},
        {{"%", "%", "%"}, {"RENDIMENTO", "ppLabel4"}},
    };
}

// The product table: the report's columns left to right; the group, kind and
// overall lines put their codes, names, captions and averages in the columns
// of the product's.
std::vector<Column> productColumns() {
    // Group, kind and overall lines list their own field names, so their codes and averages land
    // in the product columns.
    return {
        {{"Código", "Código", "Code"}, {"CODIGO_PRODUTO", "CODIGO_GRUPO", "GRUPO_PAI", "ppLabel30", "ppLabel33"}},
        {{"Produto / Grupo", "Producto / Grupo", "Product / Group"}, {"DESCRICAO", "GRUPO", "DESCRICAO_GRUPO_PAI"}},
        {{"Caixas", "Cajas", "Boxes"}, {"CAIXAS_PRODUZIDAS"}},
        {{"Peças", "Piezas", "Pieces"}, {"PECAS_PRODUZIDAS"}},
        {{"Peso", "Peso", "Weight"}, {"PESO_PRODUZIDAS"}},
        {{"Peso Médio Cx", "Peso Medio Cj", "Avg. Weight Box"},
         {"PESO_MEDIO_CX", "PESO_MEDIO_CX_GRUPO", "PESO_MEDIO_CX_TIPO", "PESO_MEDIO_CX_GERAL"}},
        {{"Peso Médio Pç", "Peso Medio Pz", "Avg. Weight Piece"},
         {"PESO_MEDIO_PC", "PESO_MEDIO_PC_GRUPO", "PESO_MEDIO_PC_TIPO", "PESO_MEDIO_PC_GERAL"}},
        {{"Sobras Anterior Pç", "Sobras Anterior Pz", "Earlier Leftovers Pcs"}, {"PECAS_SOBRA_ANTERIOR"}},
        {{"Sobras Anterior Peso", "Sobras Anterior Peso", "Earlier Leftovers Weight"}, {"PESO_SOBRA_ANTERIOR"}},
        {{"Sobras Período Pç", "Sobras Período Pz", "Period Leftovers Pcs"}, {"PECAS_SOBRA_PERIODO"}},
        {{"Sobras Período Peso", "Sobras Período Peso", "Period Leftovers Weight"}, {"PESO_SOBRA_PERIODO"}},
        {{"Total p/ Rend. Pç", "Total p/ Rend. Pz", "Yield Total Pcs"}, {"PECAS"}},
        {{"Total p/ Rend. Peso", "Total p/ Rend. Peso", "Yield Total Weight"}, {"PESO"}},
        {{"Cond. Pç", "Cond. Pz", "Condemned Pcs"}, {"PECAS_CONDENACAO"}},
        {{"Cond. Peso", "Cond. Peso", "Condemned Weight"}, {"PESO_CONDENACAO"}},
        {{"Total (Prod+Cond) Pç", "Total (Prod+Cond) Pz", "Total (Prod+Cond) Pcs"}, {"PECAS_PROD_COND"}},
        {{"Total (Prod+Cond) Peso", "Total (Prod+Cond) Peso", "Total (Prod+Cond) Weight"}, {"PESO_PROD_COND"}},
        {{"Peso Médio Pç Entrada", "Peso Medio Pz Entrada", "Avg. Weight per Input Unit"},
         {"PESO_MEDIO_PC_GRUPO_ENT", "PESO_MEDIO_PC_GRUPO_PAI_ENT", "PESO_MEDIO_PC_TIPO_ENT", "PESO_MEDIO_PC_GERAL_ENT"}},
        {{"Rendimento Meta", "Rendimiento Meta", "Yield Standard"}, {"RENDIMENTO_PADRAO_PRODUTO"}},
        {{"Rendimento Real", "Rendimiento Real", "Yield Actual"}, {"RENDIMENTO"}},
        {{"Rendimento Ponderado", "Rendimiento Ponderado", "Yield Weighted"}, {"RENDIMENTO_PONDERADO_PRODUTO"}},
        {{"Variação %", "Variación %", "Variation %"}, {"VARIACAO_PRODUTO_PERCENTUAL"}},
        {{"Variação Kg", "Variación Kg", "Variation Kg"}, {"VARIACAO_PRODUTO_KG"}},
    };
}

// One product table: the sections that print it and its rows, taken from
// the first of them (the others print the same rows again).
struct ProductTable {
    // The section names, joined, become the sheet's name.
    QStringList sections;
    // -1 until a section claims the table. Only bands of that section are then added.
    int filledBy = -1;
    Table table{productColumns()};
};

// Holds the running state of one pass over the printed bands: the current section, its index and
// the table it fills.
class Builder {
public:
    Builder(const std::vector<report::PrintedBand>& printed, int language) : printed_(printed), language_(language) {}

    // The branch order matters. Any band of the child report is a product line, so product group
    // headers never start a section. Repeated bands are skipped, so a header repeated on a new
    // page adds nothing.
    void add(const report::PrintedBand& band) {
        if (band.repeat) return;
        const report::Band& b = *band.band;
        if (b.report()->isChild())
            addProductLine(band);
        else if (const report::PrintedValue* process = printedValue(band, "TIPO_PROCESSO");
                 b.kind() == report::BandKind::GroupHeader && process)
            startSection(process->text);
        else if (b.kind() == report::BandKind::Detail && band.visible)
            raw_.setText(raw_.addRow(band), 0, section_.toStdString(), false);
        else if (b.kind() == report::BandKind::GroupFooter && band.visible && printedValue(band, "PESO"))
            addRawTotals(band);
    }

    // Sheet 0 holds the raw-material table. The map iterates by ascending key, so production's
    // sheet comes before the reprocessing one.
    xlsx::Workbook finish() {
        xlsx::Workbook book;
        book.renameSheet(0, inLanguage(texts::kRawMaterialSheet, language_));
        raw_.write(book.sheet(0), header_, language_);
        for (const auto& [producao, products] : tables_) {
            xlsx::Worksheet& sheet = book.addSheet();
            // Two reprocessing sections named A and B produce one sheet named "A, B".
            book.renameSheet(book.sheetCount() - 1, products.sections.join(", ").toStdString());
            products.table.write(sheet, header_, language_);
        }
        if (const std::vector<GroupFigures> groups = productionGroups(printed_); !groups.empty()) {
            xlsx::Worksheet& sheet = book.addSheet();
            book.renameSheet(book.sheetCount() - 1, inLanguage(texts::kChartsSheet, language_));
            writeChartsSheet(sheet, groups, header_, language_);
        }
        return book;
    }

private:

    void startSection(const QString& name) {
        section_ = name;
        ++sectionIndex_;
        // Production first, then the shared reprocessing table: the keys sort as the report prints.
        ProductTable& products = tables_[name == kTipoProcessoProducao ? 0 : 1];
        if (!products.sections.contains(name)) products.sections << name;
        // The first section that reaches a table fills it. Later sections sharing the table only
        // add their names.
        if (products.filledBy < 0) products.filledBy = sectionIndex_;
        current_ = &products;
    }

    void addRawTotals(const report::PrintedBand& band) {
        Row& row = raw_.addRow(band);
        raw_.setText(row, 0, section_.toStdString(), true);
        raw_.setText(row, 1, inLanguage(texts::kTotal, language_), true);
    }

    void addProductLine(const report::PrintedBand& band) {
        const report::BandKind kind = band.band->kind();
        // Lines of any section other than the filling one would repeat the same rows, and product
        // group headers carry no figures, so both are left out.
        if (!current_ || current_->filledBy != sectionIndex_ || kind == report::BandKind::GroupHeader) return;
        if (kind != report::BandKind::Detail && !band.visible) return;  // a footer line the report leaves out
        current_->table.addRow(band);
    }

    const std::vector<report::PrintedBand>& printed_;
    int language_;
    // Initialized from printed_, which is declared before it and so is already bound.
    ReportHeader header_{firstPrintedText(printed_, "P_EMPRESA"), firstPrintedText(printed_, "P_LINHA_PRODUCAO"),
                         firstPrintedText(printed_, "P_DATA_MOVIMENTO"),
                         firstPrintedText(printed_, "P_DATA_MOVIMENTO_FINAL"), firstPrintedText(printed_, "P_TABELA_MAE")};
    QString section_;
    int sectionIndex_ = -1;
    Table raw_{rawMaterialColumns()};
    std::map<int, ProductTable> tables_;
    // Points into tables_. std::map keeps element addresses on insertion, so the pointer stays
    // valid while new sections are added.
    ProductTable* current_ = nullptr;
};

}  // namespace

// Feeds every printed band through one Builder in print order, then builds the workbook.
xlsx::Workbook reportWorkbook(const std::vector<report::PrintedBand>& printed, int language) {
    Builder builder(printed, language);
    for (const report::PrintedBand& band : printed) builder.add(band);
    return builder.finish();
}

}  // namespace yield_offal

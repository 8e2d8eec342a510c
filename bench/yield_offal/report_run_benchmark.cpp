// The offal-yield report end to end: one month of the 2,000-head plant, all
// lines, from the run of Visualiza/Imprime (the form's PDF path) to the last
// PDF page written, split into query time, layout and PDF, beside the same
// queries run bare through the database access layer.
//
// Method: the run's queries are Q_Relatorio and Q_SubRelatorio for "P" and
// for "R" (the reprocessing and reclassification sections share one result).
// Layout is timed alone by laying the report out again without a device; the
// section headers then reopen the product query twice, whose bare times are
// taken off. PDF is what the full run took beyond queries and layout.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "data/data_module.h"
#include "db/dbaccess.h"
#include "db/query.h"
#include "erpdb/database_file.h"
#include "module/lifecycle.h"
#include "report/layout_engine.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "yield_offal/f_rrendimento_miudos.h"
#include "yield_offal/query_texts.h"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const rtl::DateTime kFrom = rtl::encodeDate(2024, 1, 1);
const rtl::DateTime kTo = rtl::encodeDate(2024, 1, 31);

double openTimed(db::Query& q) {
    const auto start = Clock::now();
    q.close();
    q.open();
    return msSince(start);
}

double bareProducts(const char* processo, double pesoTotal, double metodo) {
    db::Query q("Data_Base");
    q.setSqlText(yield_offal::queries::qSubRelatorio());
    q.paramByName("DATA").setAsDate(kFrom);
    q.paramByName("data_fim").setAsDate(kTo);
    q.paramByName("codigo_empresa").setAsFloat(1);
    q.paramByName("id_tabela_pcp_mae").setAsFloat(0);
    q.paramByName("LINHA").setAsInteger(0);
    q.paramByName("TIPO_PROCESSO").setAsString(processo);
    q.paramByName("ordena_por").setAsString("C");
    q.paramByName("peso_total").setAsFloat(pesoTotal);
    q.paramByName("METODO_RENDIMENTO_PONDERADO").setAsFloat(metodo);
    return openTimed(q);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "offal-bench-report-run";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "plant.db").string();
    {
        auto connection = erpdb::openDatabase(path, true);
        erpdb::createSchema(*connection);
        erpdb::SeedOptions options;  // 30 days from 01/01/2024, 2,000 heads a day
        erpdb::seed(*connection, options);
    }
    void* host = nullptr;
    if (dba_open(("sqlite:" + path + ";user=VORLA").c_str(), &host) != 0) return 1;
    dba_exec(host, "BEGIN VORLA.SET_NLS_PARAMETERS; END;");
    dba_exec(host, "BEGIN VORLA.PKG_VORLA.SET_EMPRESA(1); END;");
    module::load({std::make_shared<ui::RecordingPresenter>(),
                  data::TDataModule_Library::Options{{path, "VORLA", "", ""}, dir.string()}});
    module::attach(host);
    auto* form = module::application().createForm(yield_offal::F_RRendimentoMiudos);
    form->show();
    form->cxDateEdit1->setDate(kFrom);
    form->cxDateEdit2->setDate(kTo);

    const std::string pdf = (dir / "report.pdf").string();
    const auto start = Clock::now();
    const int pages = form->GeraPdf(QString::fromStdString(pdf));
    const double full = msSince(start);
    if (pages == 0) return 2;

    // Bare: the same three queries with the run's parameters.
    db::Query relatorio("Data_Base");
    relatorio.setSqlText(yield_offal::queries::qRelatorio());
    relatorio.paramByName("cabecalho_linha").setAsString("< Todas >");
    relatorio.paramByName("DATA").setAsDate(kFrom);
    relatorio.paramByName("data_final").setAsDate(kTo);
    relatorio.paramByName("codigo_empresa").setAsFloat(1);
    relatorio.paramByName("id_tabela_pcp_mae").setAsFloat(0);
    relatorio.paramByName("LINHA").setAsInteger(0);
    const double bareRel = openTimed(relatorio);
    const double pesoTotal = relatorio.fieldByName("PESO_TOTAL").asFloat();
    const double metodo = form->Q_Empresa.fieldByName("METODO_RENDIMENTO_PONDERADO").asFloat();
    const double bareP = bareProducts("P", pesoTotal, metodo);
    const double bareR = bareProducts("R", pesoTotal, metodo);
    const double queries = bareRel + bareP + bareR;

    // Layout alone (reopens "P" and "R" once each on the way).
    const auto layoutStart = Clock::now();
    const report::Document document = report::layoutReport(*form->ppReport1);
    const double layout = msSince(layoutStart) - bareP - bareR;
    const double pdfMs = full - queries - layout;

    std::printf("one month, 2,000 heads a day, all lines: %d pages, %lld rows of products (last section), PDF %.1f MB\n",
                pages, static_cast<long long>(form->Q_SubRelatorio.recordCount()),
                static_cast<double>(std::filesystem::file_size(pdf)) / 1e6);
    std::printf("%-34s %10s\n", "", "ms");
    std::printf("%-34s %10.0f\n", "Visualiza to last PDF page", full);
    std::printf("%-34s %10.0f\n", "  queries (bare: same texts)", queries);
    std::printf("%-34s %10.0f\n", "    Q_Relatorio", bareRel);
    std::printf("%-34s %10.0f\n", "    Q_SubRelatorio P", bareP);
    std::printf("%-34s %10.0f\n", "    Q_SubRelatorio R", bareR);
    std::printf("%-34s %10.0f\n", "  layout", layout);
    std::printf("%-34s %10.0f\n", "  PDF", pdfMs);
    std::printf("layout pages: %zu\n", document.pages.size());
    module::release();
    dba_close(host);
    std::filesystem::remove_all(dir);
    return 0;
}

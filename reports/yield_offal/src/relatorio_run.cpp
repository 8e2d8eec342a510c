// The report run of the offal-yield form: validation, staging, the two queries
// and the output on screen, printer or PDF file.
#include <QPointer>

#include "data/shared_routines.h"
#include "forms/print_dialog.h"
#include "report/output.h"
#include "report/text_metrics.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "ui/application.h"
#include "yield_offal/f_rrendimento_miudos.h"
#include "process_sections.h"
#include "yield_offal/cabecalho_linhas.h"
#include "chart_page.h"
#include "translations.h"
#include "yield_offal/query_texts.h"

namespace yield_offal {

namespace {

// The same staging key 1 that the form's production-line handlers use.
constexpr int kChaveLinhas = 1;

// Fills the product query's parameters from one set of values. The same routine serves the real
// opening and the read-ahead, so both bind identical values.
void atribuiParams(db::QueryParams& q, const SubRelatorioParams& params) {
    q.byName("LINHA").setAsInteger(params.linha);
    q.byName("DATA").setAsDate(params.data);
    q.byName("DATA_FIM").setAsDate(params.dataFim);
    q.byName("CODIGO_EMPRESA").setAsFloat(params.codigoEmpresa);
    q.byName("PESO_TOTAL").setAsFloat(params.pesoTotal);
    q.byName("TIPO_PROCESSO").setAsString(params.tipoProcesso);
    q.byName("ORDENA_POR").setAsString(params.ordenaPor);
    q.byName("ID_TABELA_PCP_MAE").setAsFloat(params.idTabelaPcpMae);
    db::Param& metodo = q.byName("METODO_RENDIMENTO_PONDERADO");
    metodo.setAsFloat(0);  // a floating-point parameter, null when the company has no method
    if (params.metodoRendimentoPonderado.isNullOrEmpty())
        metodo.clear();
    else
        metodo.setAsFloat(params.metodoRendimentoPonderado.toDouble());
}

// Starts reading the product query with these parameters on a second session.
void leAdiante(db::Query& q, const SubRelatorioParams& params, std::vector<std::string> late = {}) {
    // Works on a copy of the parameters, so the read-ahead never changes what Q_SubRelatorio
    // itself has bound.
    db::QueryParams valores = q.params();
    atribuiParams(valores, params);
    // The names in late are parameters whose values are not known yet. For production, that is
    // PESO_TOTAL, which comes from Q_Relatorio.
    q.readAhead(valores.bindValues(), std::move(late));
}

}  // namespace

// The production-line list as the page header's text can hold it.
QString TF_RRendimentoMiudos::cabecalhoQueCabe(const QStringList& linhas) {
    // When ppDBText2 sets no line limit (0), every line is joined. Otherwise as many lines as
    // still wrap into maxLines are kept, followed by the message with the count left. With five
    // lines of which three fit, the result is the three joined by " , " plus kMaisLinhas with 2.
    const auto& texto = ppReport1->get<report::DBText>("ppDBText2");
    if (texto.maxLines() == 0) return cabecalhoLinhas(linhas, [](const QString&) { return true; }, {});
    report::TextMetrics metrics;
    const auto fits = [&](const QString& cabecalho) {
        return metrics.wrap(cabecalho, texto.font(), texto.box().width).size() <= texto.maxLines();
    };
    const auto maisLinhas = [this](qsizetype left) {
        return mensagem(left == 1 ? mensagens::kMaisUmaLinha : mensagens::kMaisLinhas).arg(QString::number(left));
    };
    return cabecalhoLinhas(linhas, fits, maisLinhas);
}

// Returns false when a typed line does not exist for the company, with focus put back on the memo.
// It aborts through rtl::abortSilently when there is no permitted company or no data. Otherwise it
// returns true, with Q_Relatorio and the production product query open.
bool TF_RRendimentoMiudos::PreparaRelatorio() {
    // Without a permitted company every query selects nothing: say why
    // rather than that there is no data.
    if (Q_Empresa.isEmpty()) {
        application().messageDlg(mensagem(mensagens::kSemEmpresaPermitida), ui::MsgDlgType::Warning, ui::mbOK);
        rtl::abortSilently();
    }
    std::string cabecalho;
    // Cleared before restaging. A run that stops at an unknown line leaves the earlier codes
    // staged until this line clears them on the next run.
    data::LimpaClausulaIn(kChaveLinhas);
    if (rtl::trim(edtLinhaProducao->text().toStdString()).empty()) {
        // linha 0 tells the queries to take every line, and 1 tells them to take the staged list.
        linha = 0;
        cabecalho = "< Todas >";
    } else {
        linha = 1;
        QStringList linhas;
        for (const QString& line : edtLinhaProducao->lines()) {
            const std::string text = line.toStdString();
            const std::string codigo = rtl::trim(text);
            if (codigo.empty()) continue;
            // Checks each code against Q_Linha for the chosen company before it is staged.
            Q_Linha.close();
            Q_Linha.paramByName("EMPRESA").setAsFloat(codigoEmpresa());
            Q_Linha.paramByName("ID_LINHA_PRODUCAO").setAsFloat(rtl::strToFloat(codigo));
            Q_Linha.open();
            if (Q_Linha.isEmpty()) {
                application().messageDlg(
                    mensagem(mensagens::kLinhaNaoExiste).arg(QString::fromStdString(codigo)),
                    ui::MsgDlgType::Warning, ui::mbOK);
                setActiveControl(edtLinhaProducao);
                return false;
            }
            data::GravaClausulaIn(kChaveLinhas, rtl::strToFloat(text));
            linhas << line;
        }
        cabecalho = cabecalhoQueCabe(linhas).toStdString();
    }

    // Restores the saved text first, so a one-day rewrite from an earlier run never carries over
    // into a run with a longer period.
    Q_SubRelatorio.setSqlText(SqlSubRelatorio);
    Predicado();
    SubRelatorioParams params;
    params.linha = linha;
    params.data = cxDateEdit1->date();
    params.dataFim = cxDateEdit2->date();
    params.codigoEmpresa = codigoEmpresa();
    params.tipoProcesso = "P";
    params.ordenaPor = "C";
    params.idTabelaPcpMae = edtOpMae->value();
    params.metodoRendimentoPonderado = Q_Empresa.fieldByName("METODO_RENDIMENTO_PONDERADO").value();
    // Production's product query starts reading before Q_Relatorio opens. The band handler later
    // asks ReabreSubRelatorio for section values built by ParamsDaSecao, and the query is reused
    // only when those values equal the ones opened here.
    LeProducaoAdiante(params);

    Q_Relatorio.close();
    Q_Relatorio.paramByName("LINHA").setAsInteger(linha);
    Q_Relatorio.paramByName("CABECALHO_LINHA").setAsString(cabecalho);
    Q_Relatorio.paramByName("DATA").setAsDate(cxDateEdit1->date());
    Q_Relatorio.paramByName("DATA_FINAL").setAsDate(cxDateEdit2->date());
    Q_Relatorio.paramByName("CODIGO_EMPRESA").setAsFloat(codigoEmpresa());
    Q_Relatorio.paramByName("ID_TABELA_PCP_MAE").setAsFloat(edtOpMae->value());
    Q_Relatorio.open();
    if (Q_Relatorio.isEmpty()) {
        // Drops the read-ahead started above before aborting.
        Q_SubRelatorio.dropReadAhead();  // nothing will print
        application().messageDlg(mensagem(mensagens::kSemDados), ui::MsgDlgType::Warning, ui::mbOK);
        rtl::abortSilently();
    }

    // PESO_TOTAL of Q_Relatorio's current row, the first one after opening, completes the
    // production values.
    params.pesoTotal = Q_Relatorio.fieldByName("PESO_TOTAL").asFloat();
    LeReprocessoAdiante(params);
    ReabreSubRelatorio(params);
    ppReport1->output().allowPrintToFile = true;
    return true;
}

// Keeps the open query when its text and parameters match the last opening, so repeated band
// events do not run it again. Any difference closes it, rebinds and reopens it, and records what
// is now open.
void TF_RRendimentoMiudos::ReabreSubRelatorio(const SubRelatorioParams& params) {
    if (Q_SubRelatorio.active() && textoSubRelatorioAberto_ == Q_SubRelatorio.sqlText() &&
        paramsSubRelatorioAberto_ == params)
        return;
    Q_SubRelatorio.close();
    atribuiParams(Q_SubRelatorio.params(), params);
    Q_SubRelatorio.open();
    textoSubRelatorioAberto_ = Q_SubRelatorio.sqlText();
    paramsSubRelatorioAberto_ = params;
}

// Keeps the base's parent order and yield method and takes the rest from the controls. For
// example, a reprocessing section with the alphabetical item chosen gets tipoProcesso "R" and
// ordenaPor "R".
SubRelatorioParams TF_RRendimentoMiudos::ParamsDaSecao(SubRelatorioParams base, bool producao, double pesoTotal) {
    base.linha = linha;
    base.data = cxDateEdit1->date();
    base.dataFim = cxDateEdit2->date();
    base.codigoEmpresa = codigoEmpresa();
    base.pesoTotal = pesoTotal;
    base.tipoProcesso = producao ? "P" : "R";
    base.ordenaPor = RadioGroup1->itemIndex() == 0 ? "C" : "R";
    return base;
}

// Production's product query runs ahead while Q_Relatorio opens: all of it
// but the outer step, which reads Q_Relatorio's total weight.
void TF_RRendimentoMiudos::LeProducaoAdiante(const SubRelatorioParams& producao) {
    leAdiante(Q_SubRelatorio, producao, {"PESO_TOTAL"});
}

// The band logic opens the product query for the first section that is not
// production, with that row's total weight; an opening with other values
// runs as usual.
void TF_RRendimentoMiudos::LeReprocessoAdiante(const SubRelatorioParams& producao) {
    // Scans only the rows already fetched, for the first section that is not production. A null
    // TIPO_PROCESSO counts as such a section and a null weight as 0. Only that one section is read
    // ahead.
    const int tipo = Q_Relatorio.fieldByName("TIPO_PROCESSO").index();
    const int peso = Q_Relatorio.fieldByName("PESO_TOTAL").index();
    for (int row = 0; row < Q_Relatorio.fetchedCount(); ++row) {
        const rtl::Variant& tipoProcesso = Q_Relatorio.fetchedValue(row, tipo);
        if (!tipoProcesso.isNullOrEmpty() && tipoProcesso.toString() == kTipoProcessoProducao) continue;
        const rtl::Variant& pesoTotal = Q_Relatorio.fetchedValue(row, peso);
        leAdiante(Q_SubRelatorio, ParamsDaSecao(producao, false, pesoTotal.isNullOrEmpty() ? 0.0 : pesoTotal.toDouble()));
        return;
    }
}

void TF_RRendimentoMiudos::VisualizaImprime(QObject* Sender) {
    if (!PreparaRelatorio()) return;
    if (Sender == B_Imprime) {
        ppReport1->output().deviceType = report::kPrinterDevice;
        report::printToDevice(*ppReport1, this, OpcoesSaida(), forms::presenterPrintDialog(application()));
        return;
    }
    ppReport1->output().deviceType = report::kScreenDevice;
    // Closes Q_Relatorio when the preview returns or throws, so the next run opens it afresh.
    struct FechaRelatorio {
        db::Query& query;
        ~FechaRelatorio() { query.close(); }
    } fecha{Q_Relatorio};
    Preview(Sender, *ppReport1);
}

// Returns 0 when no report was prepared, whether through an abort or an unknown line. Otherwise it
// returns what writePdf returns, and progress is called after each page.
int TF_RRendimentoMiudos::GeraPdf(const QString& path, const std::function<void(int)>& progress) {
    try {
        if (!PreparaRelatorio()) return 0;
    } catch (const rtl::EAbort&) {
        return 0;  // the warning has been shown
    }
    ppReport1->output().deviceType = report::kPdfFileDevice;
    report::LayoutOptions options = OpcoesSaida();
    options.onPageDone = progress;
    return report::writePdf(*ppReport1, path, options);
}

report::LayoutOptions TF_RRendimentoMiudos::OpcoesSaida() {
    report::LayoutOptions options;
    // An outside collector takes precedence, then the form's own list when charts are wanted;
    // otherwise no bands are collected.
    options.printedBands = bandas_ ? bandas_ : graficos_ ? &bandasGraficos_ : nullptr;
    if (options.printedBands) options.printedBands->clear();  // this run's figures only
    if (!graficos_) return options;
    if (!paginaGraficos_) paginaGraficos_ = std::make_unique<ChartPage>();
    // The lambda keeps the collector pointer and builds the chart page from that run's printed
    // bands once layout is done. The chart page is created once and reused.
    options.appendix = [this, printed = options.printedBands] { return paginaGraficos_->forRun(*printed); };
    return options;
}

bool TF_RRendimentoMiudos::GeraFiguras() {
    try {
        if (!PreparaRelatorio()) return false;
    } catch (const rtl::EAbort&) {
        return false;  // the warning has been shown
    }
    struct SemPaginas : report::PageSink {
        // Discards each page, so the layout runs only to collect the printed bands.
        void addPage(report::Page&&) override {}
    } semPaginas;
    report::LayoutOptions options = OpcoesSaida();
    options.appendix = {};  // no pages: no chart page either
    report::layoutReport(*ppReport1, semPaginas, options);
    return true;
}

void TF_RRendimentoMiudos::Predicado() {
    // A period of one day rewrites the product query's date range as equality with :data. Any
    // other period keeps the range.
    if (cxDateEdit2->date() != cxDateEdit1->date()) return;
    Q_SubRelatorio.setSqlText(queries::qSubRelatorioOneDay(Q_SubRelatorio.sqlText()));
}

}  // namespace yield_offal

#pragma once
// The offal-yield report form ("Rendimento Miúdos", PCP012). The user picks a
// company, production lines, a period, optionally a parent production order
// and the product order, then previews (Visualiza) or prints (Imprime). The
// form stages the chosen lines under key 1 of the IN-clause staging table,
// opens Q_Relatorio (raw material) and Q_SubRelatorio (products) and hands
// ppReport1 to the preview window or to the printer.
//
// ppReport1 is loaded from the layout resource ":/yield_offal/rendimento_miudos.json";
// its five band handlers are the ppXxxBeforePrint members below, bound by
// name. The product query is reopened by the section header only when its
// parameters or text change, so reprocessing and reclassification share one
// result and a header repeated on a new page leaves the product table that is
// still printing alone.
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "controls/date_edit.h"
#include "controls/db_lookup_combo_box.h"
#include "controls/num_edit.h"
#include "db/query.h"
#include "forms/print_form.h"
#include "forms/query_pipeline.h"
#include "report/layout_engine.h"
#include "report/printed_band.h"
#include "report/report.h"
#include "ui/controls.h"
#include "ui/speed_button.h"

namespace yield_offal {

class ChartPage;

// The parameter values Q_SubRelatorio is opened with, to tell whether an
// opening would give other rows than the open ones.
struct SubRelatorioParams {
    int linha = 0;
    rtl::DateTime data, dataFim;
    double codigoEmpresa = 0, pesoTotal = 0, idTabelaPcpMae = 0;
    rtl::Variant metodoRendimentoPonderado;
    std::string tipoProcesso, ordenaPor;
    friend bool operator==(const SubRelatorioParams&, const SubRelatorioParams&) = default;
};

class TF_RRendimentoMiudos : public forms::TF_Print_Form5 {
    Q_OBJECT
public:
    TF_RRendimentoMiudos();
    ~TF_RRendimentoMiudos() override;

    ui::Label* Label3 = nullptr;
    controls::TDBLookupComboBox* DBLookupComboBox2 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::Memo* edtLinhaProducao = nullptr;
    ui::SpeedButton* btnLinhaProducao = nullptr;
    ui::Label* Label12 = nullptr;
    ui::Label* Label2 = nullptr;
    controls::TcxDateEdit* cxDateEdit1 = nullptr;
    controls::TcxDateEdit* cxDateEdit2 = nullptr;
    ui::Label* Label5 = nullptr;
    controls::TNumEdit* edtOpMae = nullptr;
    ui::SpeedButton* btnOpMae = nullptr;
    ui::Label* lblOpMae = nullptr;
    ui::RadioGroup* RadioGroup1 = nullptr;
    i18n::Translator* siLang_F_RRendimentoMiudos = nullptr;

    db::Query Q_Empresa{"Data_Base"};
    db::Query Q_Linha{"Data_Base"};
    db::Query Q_Relatorio{"Data_Base"};
    db::Query Q_SubRelatorio{"Data_Base"};
    forms::QueryPipeline PipelineRelatorio{"PipelineRelatorio", Q_Relatorio};
    forms::QueryPipeline PipelineSubRelatorio{"PipelineSubRelatorio", Q_SubRelatorio};
    std::unique_ptr<report::Report> ppReport1;

    // 1 when the memo held a line at the last run, 0 otherwise (LINHA).
    int linha = 0;

    void describe();

    Q_INVOKABLE void FormShow(QObject* Sender);
    Q_INVOKABLE void DBLookupComboBox2CloseUp(QObject* Sender);
    Q_INVOKABLE void edtLinhaProducaoExit(QObject* Sender);
    Q_INVOKABLE void edtLinhaProducaoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void btnLinhaProducaoClick(QObject* Sender);
    Q_INVOKABLE void edtOpMaeExit(QObject* Sender);
    Q_INVOKABLE void edtOpMaeKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void btnOpMaeClick(QObject* Sender);
    Q_INVOKABLE void VisualizaImprime(QObject* Sender);
    void Predicado();

    Q_INVOKABLE void ppGroupHeaderBand2BeforePrint(report::Band* band);
    Q_INVOKABLE void ppDetailBand1BeforePrint(report::Band* band);
    Q_INVOKABLE void ppGroupFooterGrupoBeforePrint(report::Band* band);
    Q_INVOKABLE void ppGroupFotherGrupoPaiBeforePrint(report::Band* band);
    Q_INVOKABLE void ppGroupFooterBand4BeforePrint(report::Band* band);

    // The same run as Visualiza and Imprime, written to a PDF file (the
    // report's PDF device). Returns the page count; 0 when the run stopped
    // with a warning (shown through the application's presenter). Progress
    // gets the pages written so far.
    int GeraPdf(const QString& path, const std::function<void(int pages)>& progress = {});
    // The same run without pages, for its figures only (RegistraBandas).
    // False when it stopped with a warning.
    bool GeraFiguras();
    // While set, each run of GeraPdf, GeraFiguras and Imprime records there
    // (replacing what was there) what every band printed
    // (report/printed_band.h): the figures of the run as the band handlers
    // decided them, for a workbook of that run.
    void RegistraBandas(std::vector<report::PrintedBand>* destino) { bandas_ = destino; }
    // With it on, GeraPdf and Imprime add a page of charts after the last
    // page: the production groups' actual against target yield and their
    // variation in kg (layout ":/yield_offal/graficos_rendimento.json").
    void IncluiGraficos(bool incluir) { graficos_ = incluir; }

private:
    enum class Saida { Tela, Impressora, ArquivoPdf };
    // The run's steps up to the output: validation, staging, both queries
    // opened. False when a production line was refused (the warning shown).
    bool PreparaRelatorio();
    QString cabecalhoQueCabe(const QStringList& linhas);
    void describeControls();
    // A text the form shows, in the active language (translations.h).
    QString mensagem(const char* id) const;
    void mostraTodasNoIdioma();
    void stageMemoLines();
    double codigoEmpresa();
    void ReabreSubRelatorio(const SubRelatorioParams& params);
    // The product query's parameters for a process section, as the band
    // logic opens it; the rest (parent order, weighted-yield method) as in base.
    SubRelatorioParams ParamsDaSecao(SubRelatorioParams base, bool producao, double pesoTotal);
    // Start reading the product query on a second session: production's
    // while Q_Relatorio opens (all but the step that reads its total
    // weight), the reprocessing sections' while production lays out.
    void LeProducaoAdiante(const SubRelatorioParams& producao);
    void LeReprocessoAdiante(const SubRelatorioParams& producao);
    // The layout options of an output run: the recording of what bands
    // print, and the chart page after the last page.
    report::LayoutOptions OpcoesSaida();

    // What the open Q_SubRelatorio was opened with (its text and parameters).
    std::string textoSubRelatorioAberto_;
    SubRelatorioParams paramsSubRelatorioAberto_;
    std::function<void(int)> progresso_;
    std::vector<report::PrintedBand>* bandas_ = nullptr;
    bool graficos_ = false;
    std::vector<report::PrintedBand> bandasGraficos_;  // the run's figures when no caller records them
    std::unique_ptr<ChartPage> paginaGraficos_;
};

// The module-wide variable: the instance the last call of the report's entry
// point created.
extern QPointer<TF_RRendimentoMiudos> F_RRendimentoMiudos;

// The design text of Q_SubRelatorio as FormShow saved it (module-wide).
extern std::string SqlSubRelatorio;

}  // namespace yield_offal

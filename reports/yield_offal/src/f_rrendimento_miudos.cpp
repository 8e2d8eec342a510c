// The form's window and the handlers of its parameter controls.
#include "yield_offal/f_rrendimento_miudos.h"

#include <QIcon>
#include <QStyle>
#include <algorithm>

#include "data/shared_routines.h"
#include "i18n/translator.h"
#include "lookup/pesquisa_global5.h"
#include "report/layout_loader.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"
#include "chart_page.h"
#include "translations.h"
#include "ui/application.h"
#include "yield_offal/query_texts.h"

// Resources of a static library are registered by name, outside any namespace.
static void registerLayoutResource() { Q_INIT_RESOURCE(yield_offal_layout); }

namespace yield_offal {

// A QPointer, so it reads as null once the form has been destroyed.
QPointer<TF_RRendimentoMiudos> F_RRendimentoMiudos;
// Holds the product query's text as FormShow found it, so each run can restore it before Predicado
// narrows it to one day.
std::string SqlSubRelatorio;

namespace {

// The report run stages the same key 1 when it checks the lines, so both files fill and clear one
// list.
constexpr int kChaveLinhas = 1;  // staging key of the chosen production lines

// Gives a label that shows the all-text its own font and navy colour, both here and after a change
// of language.
void styleAllLabel(ui::Label* label) {
    label->setFont(ui::makeFont("MS Sans Serif", -11, true));
    ui::setTextColor(label, QColor("navy"));
}

// A flat 21 by 21 search button with the platform's standard contents icon, placed beside its
// edit.
void styleSearchButton(ui::SpeedButton* button, int left, int top) {
    button->setFlat(true);
    button->setGlyph(button->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    button->setGeometry(left, top, 21, 21);
}

}  // namespace

// The layout resource must be registered before the layout is loaded from it. Each band handler is
// bound by the band's name plus "BeforePrint", so the handler methods must keep exactly those
// names.
TF_RRendimentoMiudos::TF_RRendimentoMiudos() {
    registerLayoutResource();
    ppReport1 = report::loadLayoutFile(":/yield_offal/rendimento_miudos.json");
    ppReport1->bindPipeline(PipelineRelatorio);
    ppReport1->bindPipeline(PipelineSubRelatorio);
    for (const char* bandName : {"ppGroupHeaderBand2", "ppDetailBand1", "ppGroupFooterGrupo",
                                 "ppGroupFotherGrupoPai", "ppGroupFooterBand4"}) {
        const std::string handler = std::string(bandName) + "BeforePrint";
        ppReport1->band(bandName)->bindBeforePrint(this, handler.c_str());
    }
    Q_Empresa.setSqlText(queries::qEmpresa());
    Q_Linha.setSqlText(queries::qLinha());
    // Until a company is chosen the line check has null parameters and no row.
    for (const char* name : {"empresa", "id_linha_producao"}) {
        Q_Linha.paramByName(name).setAsFloat(0);
        Q_Linha.paramByName(name).clear();
    }
    Q_Relatorio.setSqlText(queries::qRelatorio());
    Q_SubRelatorio.setSqlText(queries::qSubRelatorio());
}

TF_RRendimentoMiudos::~TF_RRendimentoMiudos() = default;

// Sets the window up as a fixed-size dialog centred on the screen, then builds its translator and
// controls, and then binds both output buttons.
void TF_RRendimentoMiudos::describe() {
    TF_Print_Form5::describe();
    setName("F_RRendimentoMiudos");
    setCaption("Rendimento Miúdos");
    setBorderStyle(ui::BorderStyle::Single);
    setBorderIcons(ui::SystemMenu);
    setPosition(ui::Position::ScreenCenter);
    setClientSize(546, 300);
    // The translator first: the controls take their all-texts from it.
    siLang_F_RRendimentoMiudos = addTranslator("siLang_F_RRendimentoMiudos");
    describeTranslations(*siLang_F_RRendimentoMiudos);
    // After each change of language, mostraTodasNoIdioma redraws only the labels that still show
    // the all-text.
    connect(siLang_F_RRendimentoMiudos, &i18n::Translator::applied, this, [this] { mostraTodasNoIdioma(); });
    describeControls();
    // Both buttons run one handler, and VisualizaImprime tells them apart by Sender.
    bind(B_Visualiza->onClick, "VisualizaImprime");
    bind(B_Imprime->onClick, "VisualizaImprime");
}

// Lays out the controls at fixed pixel positions and binds their events by handler name. The
// all-text captions need the translator, which describe adds first.
void TF_RRendimentoMiudos::describeControls() {
    Label3 = add<ui::Label>("Label3");
    Label3->setCaption("Empresa");
    Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label3->setGeometry(86, 70, 40, 13);
    Label3->setAutoSize(true);
    DBLookupComboBox2 = add<controls::TDBLookupComboBox>("DBLookupComboBox2");
    DBLookupComboBox2->setGeometry(131, 65, 368, 21);
    // The list shows RAZAO_SOCIAL and keeps CODIGO_EMPRESA as the key that
    // DBLookupComboBox2CloseUp passes to Q_Linha.
    DBLookupComboBox2->setListSource(&Q_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    bind(DBLookupComboBox2->onCloseUp, "DBLookupComboBox2CloseUp");

    Label1 = add<ui::Label>("Label1");
    Label1->setCaption("Linha de Produção");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->setGeometry(37, 93, 89, 13);
    Label1->setAutoSize(true);
    edtLinhaProducao = add<ui::Memo>("edtLinhaProducao");
    edtLinhaProducao->setGeometry(131, 89, 82, 73);
    edtLinhaProducao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtLinhaProducao->setWantReturns(false);
    bind(edtLinhaProducao->onExit, "edtLinhaProducaoExit");
    bind(edtLinhaProducao->onKeyDown, "edtLinhaProducaoKeyDown");
    btnLinhaProducao = add<ui::SpeedButton>("btnLinhaProducao");
    styleSearchButton(btnLinhaProducao, 217, 89);
    bind(btnLinhaProducao->onClick, "btnLinhaProducaoClick");
    Label12 = add<ui::Label>("Label12");
    // The all-text means that no production line filters the report. edtLinhaProducaoExit blanks
    // it once lines are typed.
    Label12->setCaption(mensagem(mensagens::kTodas));
    Label12->setGeometry(242, 93, 260, 13);
    styleAllLabel(Label12);

    Label2 = add<ui::Label>("Label2");
    Label2->setCaption("Período");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2->setGeometry(89, 169, 37, 13);
    Label2->setAutoSize(true);
    cxDateEdit1 = add<controls::TcxDateEdit>("cxDateEdit1");
    cxDateEdit1->setGeometry(131, 165, 120, 21);
    cxDateEdit2 = add<controls::TcxDateEdit>("cxDateEdit2");
    cxDateEdit2->setGeometry(257, 165, 121, 21);

    Label5 = add<ui::Label>("Label5");
    Label5->setCaption("Ordem Produção Mãe");
    Label5->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label5->setGeometry(23, 193, 103, 13);
    Label5->setAutoSize(true);
    edtOpMae = add<controls::TNumEdit>("edtOpMae");
    edtOpMae->setGeometry(131, 189, 82, 21);
    edtOpMae->setAlignment(controls::TNumEdit::Alignment::RightJustify);
    // Whole numbers only. The value 0 stands for every parent order, as edtOpMaeExit treats it.
    edtOpMae->setDecimals(0);
    edtOpMae->setShowSeparator(false);
    bind(edtOpMae->onExit, "edtOpMaeExit");
    bind(edtOpMae->onKeyDown, "edtOpMaeKeyDown");
    btnOpMae = add<ui::SpeedButton>("btnOpMae");
    styleSearchButton(btnOpMae, 217, 189);
    bind(btnOpMae->onClick, "btnOpMaeClick");
    lblOpMae = add<ui::Label>("lblOpMae");
    lblOpMae->setCaption(mensagem(mensagens::kTodas));
    lblOpMae->setGeometry(242, 193, 260, 13);
    styleAllLabel(lblOpMae);

    RadioGroup1 = add<ui::RadioGroup>("RadioGroup1");
    RadioGroup1->setCaption("Ordenação dos Produtos ");
    RadioGroup1->setItems({"Por código", "Por Ordem Alfabética"});
    // Index 0 orders products by code ("C") and index 1 alphabetically ("R"), as ParamsDaSecao
    // maps it.
    RadioGroup1->setItemIndex(0);
    RadioGroup1->setGeometry(131, 217, 185, 53);

    setTabOrder({"DBLookupComboBox2", "edtLinhaProducao", "cxDateEdit1", "cxDateEdit2", "edtOpMae", "RadioGroup1"});
}

// ---- defaults and company ---------------------------------------------------------

void TF_RRendimentoMiudos::FormShow(QObject* Sender) {
    // Reopens both lookup queries so each showing sees current rows. It then picks the current
    // company and runs the close-up handler, so that Q_Linha gets that company as its parameter.
    TF_Print_Form5::FormShow(Sender);
    Q_Linha.close();
    Q_Linha.open();
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox2->refreshList();
    DBLookupComboBox2->setKeyValue(data::EmpresaAtual());
    DBLookupComboBox2CloseUp(Sender);
    // Both dates start at the server's date, which gives a one-day period. Predicado rewrites the
    // product query for that case.
    cxDateEdit1->setDate(rtl::dateOf(data::DataHoraServidor()));
    cxDateEdit2->setDate(rtl::dateOf(data::DataHoraServidor()));
    // Saved after the base FormShow, ready for PreparaRelatorio to restore on each run.
    SqlSubRelatorio = Q_SubRelatorio.sqlText();
}

// An empty or null key becomes company 0, so Q_Linha returns rows only once a real company is
// chosen.
void TF_RRendimentoMiudos::DBLookupComboBox2CloseUp(QObject*) {
    Q_Linha.close();
    const rtl::Variant key = DBLookupComboBox2->keyValue();
    Q_Linha.paramByName("empresa").setAsFloat(key.isNullOrEmpty() ? 0.0 : key.toDouble());
    Q_Linha.open();
}

QString TF_RRendimentoMiudos::mensagem(const char* id) const { return siLang_F_RRendimentoMiudos->message(id); }

// After a change of language: a label that shows the all-text shows it in
// the new language; an empty label or an order's description stays.
void TF_RRendimentoMiudos::mostraTodasNoIdioma() {
    // Texts holds the all-message's texts. A caption equal to any of them is replaced by the
    // current language's text, while a blank caption or an order description is left alone.
    const i18n::Translator::Texts& todas = siLang_F_RRendimentoMiudos->messageTexts(mensagens::kTodas);
    for (ui::Label* label : {Label12, lblOpMae})
        if (std::find(todas.begin(), todas.end(), label->caption()) != todas.end())
            label->setCaption(mensagem(mensagens::kTodas));
}

// Reads CODIGO_EMPRESA from Q_Empresa's current row, so it follows whatever row that query stands
// on.
double TF_RRendimentoMiudos::codigoEmpresa() { return Q_Empresa.fieldByName("CODIGO_EMPRESA").asFloat(); }

// ---- production lines -------------------------------------------------------------

void TF_RRendimentoMiudos::stageMemoLines() {
    for (const QString& line : edtLinhaProducao->lines()) {
        const std::string text = line.toStdString();
        if (rtl::trim(text).empty()) continue;
        data::GravaClausulaIn(kChaveLinhas, rtl::strToFloat(text));
    }
}

// An empty memo stages a single 0 and shows the all-text. Otherwise the label is blanked and every
// typed line is staged anew, so edits and removed lines leave no stale codes.
void TF_RRendimentoMiudos::edtLinhaProducaoExit(QObject*) {
    const bool vazio = rtl::trim(edtLinhaProducao->text().toStdString()).empty();
    Label12->setCaption(vazio ? mensagem(mensagens::kTodas) : QString());
    data::LimpaClausulaIn(kChaveLinhas);
    if (vazio) {
        data::GravaClausulaIn(kChaveLinhas, rtl::Variant(int32_t{0}));
        return;
    }
    stageMemoLines();
}

void TF_RRendimentoMiudos::edtLinhaProducaoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    // F3 runs the same search as the button beside the memo.
    if (Key == Qt::Key_F3) btnLinhaProducao->performClick();
}

// Restages the memo's current lines before the search opens. The chosen code is appended as a new
// memo line, and a cancelled search leaves the memo unchanged.
void TF_RRendimentoMiudos::btnLinhaProducaoClick(QObject*) {
    data::LimpaClausulaIn(kChaveLinhas);
    if (!edtLinhaProducao->text().isEmpty()) stageMemoLines();
    setActiveControl(edtLinhaProducao);
    const rtl::Variant codigo = lookup::F_PesquisaGlobal5->Open(queries::pesquisaLinhaProducao(codigoEmpresa()), 1, 2,
                                                                3, lookup::pgWordSearch, "");
    if (!codigo.isNullOrEmpty()) edtLinhaProducao->appendPlainText(QString::fromStdString(codigo.toString()));
}

// ---- parent production order ------------------------------------------------------

void TF_RRendimentoMiudos::edtOpMaeExit(QObject* Sender) {
    // Order 0 means every parent order. It needs no lookup and shows the all-text.
    if (edtOpMae->value() == 0) {
        lblOpMae->setCaption(mensagem(mensagens::kTodas));
        return;
    }
    // Restages the production lines before the order is checked, as the search button does.
    edtLinhaProducaoExit(Sender);
    // Looks up DESCRICAO of the parent order whose ID_TABELA_PCP_MAE is the typed value. The
    // condition is built from the chosen period.
    const rtl::Variant descricao =
        data::ConsultaCampo("VORLA_PCP.TABELA_PCP_MAE T", "DESCRICAO", "ID_TABELA_PCP_MAE",
                            queries::condicaoOpMae(cxDateEdit1->date(), cxDateEdit2->date()), edtOpMae->value());
    // For an unknown order: warn, reset the value to 0 and the label to the all-text, then abort
    // the handler so that focus handling stops here.
    if (descricao.isNullOrEmpty()) {
        application().messageDlg(mensagem(mensagens::kOpMaeNaoCadastrada), ui::MsgDlgType::Warning, ui::mbOK);
        lblOpMae->setCaption(mensagem(mensagens::kTodas));
        edtOpMae->setValue(0);
        rtl::abortSilently();
    }
    lblOpMae->setCaption(QString::fromStdString(descricao.toString()));
}

void TF_RRendimentoMiudos::edtOpMaeKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3) btnOpMae->performClick();
}

// Searches the parent orders of the current company within the chosen period. A chosen code is
// then checked and described through edtOpMaeExit.
void TF_RRendimentoMiudos::btnOpMaeClick(QObject* Sender) {
    edtLinhaProducaoExit(Sender);
    setActiveControl(edtOpMae);
    const rtl::Variant codigo = lookup::F_PesquisaGlobal5->Open(
        queries::pesquisaOpMae(codigoEmpresa(), cxDateEdit1->date(), cxDateEdit2->date()), 1, 2, 3,
        lookup::pgWordSearch, "");
    if (codigo.isNullOrEmpty()) return;
    edtOpMae->setValue(codigo.toDouble());
    edtOpMaeExit(Sender);
}

}  // namespace yield_offal

// The band handlers of ppReport1: captions and columns per process section,
// the product query of the section, and which footer lines print.
#include "report/element.h"
#include "yield_offal/f_rrendimento_miudos.h"
#include "process_sections.h"

namespace yield_offal {

namespace {

constexpr double kAlturaLinhaGrupoBaixa = 0.1458;  // inches: one of several groups of a parent group
constexpr double kAlturaLinhaGrupoAlta = 0.3333;   // inches: the only group of its parent group

// Elements shown only in the production section, and those shown only in the others.
const char* const kSoProducao[] = {"ppLabel8",      "ppLabel14", "pplblFemea", "ppDbtMAchoQtd",
                                   "ppDbtFemeaQtd", "ppDBCalc1", "ppDBCalc2",  "ppLabel34"};
const char* const kSoReprocesso[] = {"ppLblPecas", "ppDBCalcPecas", "ppDBTxtPecas"};

}  // namespace

void TF_RRendimentoMiudos::ppGroupHeaderBand2BeforePrint(report::Band* band) {
    const bool producao = Q_Relatorio.fieldByName("TIPO_PROCESSO").asString() == kTipoProcessoProducao;
    report::Report& r = *ppReport1;
    r.get<report::Label>("ppLblEspecie").setCaption(producao ? "Espécie" : "Procedência");
    r.get<report::Label>("ppLblTipificacao").setCaption(producao ? "Tipificação" : "Matéria Prima");
    r.get<report::DBText>("ppDBEspecie").setField(producao ? "DESCRICAO_ESPECIE" : "PROCEDENCIA");
    r.get<report::DBText>("ppDBTipificacao").setField(producao ? "DESCRICAO_DESTINO" : "MATERIA_PRIMA");
    for (const char* name : kSoProducao) r.element(name)->setVisible(producao);
    for (const char* name : kSoReprocesso) r.element(name)->setVisible(!producao);
    r.get<report::Label>("ppLblTotal").setCaption(producao ? "Total" : "Caixas");

    // A repeated header belongs to a section whose product table may still be
    // printing: it reopens nothing.
    if (band && band->isRepeat()) return;
    ReabreSubRelatorio(ParamsDaSecao(paramsSubRelatorioAberto_, producao, Q_Relatorio.fieldByName("PESO_TOTAL").asFloat()));
}

void TF_RRendimentoMiudos::ppDetailBand1BeforePrint(report::Band* band) {
    const std::string apuracao = Q_SubRelatorio.fieldByName("APURACAO_RENDIMENTO").asString();
    band->setVisible(apuracao != "R" && apuracao != "D");
}

void TF_RRendimentoMiudos::ppGroupFooterGrupoBeforePrint(report::Band* band) {
    const int grupos = Q_SubRelatorio.fieldByName("QTDE_GRUPOS").asInteger();
    ppReport1->element("ppLinhaTotalGrupo")->setVisible(grupos < 2);
    ppReport1->element("ppShapeGrupo")->setVisible(grupos < 2);
    band->setHeight(grupos > 1 ? kAlturaLinhaGrupoBaixa : kAlturaLinhaGrupoAlta);
}

void TF_RRendimentoMiudos::ppGroupFotherGrupoPaiBeforePrint(report::Band* band) {
    band->setVisible(Q_SubRelatorio.fieldByName("QTDE_GRUPOS").asInteger() > 1);
}

void TF_RRendimentoMiudos::ppGroupFooterBand4BeforePrint(report::Band* band) {
    band->setVisible(Q_SubRelatorio.fieldByName("QTDE_TIPOS").asFloat() > 1);
}

}  // namespace yield_offal

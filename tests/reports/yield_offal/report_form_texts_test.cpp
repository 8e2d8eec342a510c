// The form's texts in Portuguese, Spanish and English, chosen as the host
// chooses them: the session's "LANGUAGE" row read by DBSync. Captions, the
// all-texts beside the filters and the warnings of a run follow the
// language, also on a form already open; labels grow to their text. With
// OFFAL_SCREENSHOT_DIR set, each language is rendered to a PNG there.
#include <QApplication>
#include <QRadioButton>

#include "module/lifecycle.h"
#include "report_form_fixture.h"

namespace offaltest {
namespace {

using yield_offal::TF_RRendimentoMiudos;

struct Texts {
    const char* language;  // the session's LANGUAGE value
    QString caption, empresa, linha, periodo, opMae, ordenacao;
    QStringList items;
    QString todas, semDados, linhaNaoExiste;
};

const Texts kLanguages[] = {
    {"1", "Rendimento Miúdos", "Empresa", "Linha de Produção", "Período", "Ordem Produção Mãe",
     "Ordenação dos Produtos ", {"Por código", "Por Ordem Alfabética"}, "<Todas>",
     "Não existem dados a serem impressos!",
     "A Linha de Produção \"999\", não existe/pertence a empresa selecionada."},
    {"2", "Rendimiento Menudencias", "Empresa", "Línea de Producción", "Período", "Orden Prod. Madre",
     "Orden de los Productos ", {"Por código", "Por Orden Alfabético"}, "<Todas>",
     "¡No existen datos para imprimir!",
     "La Línea de Producción \"999\", no existe/pertenece a la empresa seleccionada."},
    {"3", "Offal Yield", "Company", "Production Line", "Period", "Parent Prod. Order", "Product Order ",
     {"By Code", "Alphabetical Order"}, "<All>", "There is no data to print!",
     "The Production Line \"999\" does not exist or does not belong to the selected company."},
};

class ReportFormTexts : public ReportFormTest {
protected:
    // What the host does to choose a language: the session row, then DBSync.
    void chooseLanguage(const char* value) {
        hostExec(std::string("INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '") +
                 value + "', 1)");
        module::attach(host_);
    }

    static void expectTexts(const TF_RRendimentoMiudos& f, const Texts& t) {
        EXPECT_EQ(f.caption(), t.caption);
        EXPECT_EQ(f.Label3->caption(), t.empresa);
        EXPECT_EQ(f.Label1->caption(), t.linha);
        EXPECT_EQ(f.Label2->caption(), t.periodo);
        EXPECT_EQ(f.Label5->caption(), t.opMae);
        EXPECT_EQ(f.RadioGroup1->caption(), t.ordenacao);
        EXPECT_EQ(f.RadioGroup1->items(), t.items);
        EXPECT_EQ(f.Label12->caption(), t.todas);
        EXPECT_EQ(f.lblOpMae->caption(), t.todas);
    }

    // Every caption shown whole: the right-aligned labels end where they were
    // designed to, before the controls at x 131, and inside the window.
    static void expectTextsFit(const TF_RRendimentoMiudos& f) {
        for (const ui::Label* label : {f.Label3, f.Label1, f.Label2, f.Label5}) {
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_GE(label->width(), label->sizeHint().width());
            EXPECT_EQ(label->geometry().right(), 125);
            EXPECT_GE(label->x(), 0);
        }
        for (int i = 0; i < 2; ++i) {
            const QRadioButton* item = f.RadioGroup1->button(i);
            EXPECT_GE(item->width(), item->sizeHint().width()) << item->text().toStdString();
            EXPECT_LE(item->geometry().right(), f.RadioGroup1->width());
        }
    }

    static void saveScreenshot(QWidget& window, const char* language) {
        const QString dir = qEnvironmentVariable("OFFAL_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        EXPECT_TRUE(window.grab().save(dir + "/report_form_language_" + language + ".png"));
    }
};

TEST_F(ReportFormTexts, CaptionsAllTextsAndWarningsFollowTheSessionsLanguage) {
    for (const Texts& t : kLanguages) {
        SCOPED_TRACE(std::string("LANGUAGE ") + t.language);
        chooseLanguage(t.language);
        TF_RRendimentoMiudos& f = showForm();
        expectTexts(f, t);
        expectTextsFit(f);
        saveScreenshot(f, t.language);

        setPeriod(4, 10);
        f.edtLinhaProducao->setPlainText("999");
        EXPECT_TRUE(visualiza().pages.empty());
        EXPECT_EQ(lastMessage(), t.linhaNaoExiste);
        f.edtLinhaProducao->clear();
        f.cxDateEdit1->setDate(rtl::encodeDate(2030, 1, 1));
        f.cxDateEdit2->setDate(rtl::encodeDate(2030, 1, 31));
        EXPECT_TRUE(visualiza().pages.empty());
        EXPECT_EQ(lastMessage(), t.semDados);
        f.free();
    }
}

TEST_F(ReportFormTexts, AnOpenFormSwitchesAndKeepsWhatTheUserChose) {
    TF_RRendimentoMiudos& f = showForm();
    f.lblOpMae->setCaption("4711 - ORDEM DE MARÇO");  // a parent order shown by its description
    chooseLanguage("3");
    QApplication::processEvents();  // the radio group lays its new items out
    EXPECT_EQ(f.Label1->caption(), "Production Line");
    EXPECT_EQ(f.Label12->caption(), "<All>");
    EXPECT_EQ(f.lblOpMae->caption(), "4711 - ORDEM DE MARÇO");
    expectTextsFit(f);
    chooseLanguage("1");
    EXPECT_EQ(f.Label12->caption(), "<Todas>");
    EXPECT_EQ(f.Label5->caption(), "Ordem Produção Mãe");
}

}  // namespace
}  // namespace offaltest

#pragma once
// A report form on the print form base, built as report forms build theirs:
// one handler bound to both report buttons, a code field whose exit check
// rejects what is not a number, a numeric field with a range, a memo, a data
// grid and a last field.
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <functional>

#include "controls/num_edit.h"
#include "forms/print_form.h"
#include "rtl/exceptions.h"
#include "ui/application.h"
#include "ui/controls.h"

// A data grid: a table view that takes part in the form's focus handling and
// notes the Enter keys it receives.
class SampleGrid : public QTableView, public ui::Control {
public:
    explicit SampleGrid(QWidget* parent) : QTableView(parent), ui::Control(this), model_(2, 3) {
        setModel(&model_);
        setCurrentIndex(model_.index(0, 0));
    }
    int entersReceived = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return) ++entersReceived;
        QTableView::keyPressEvent(event);
    }

private:
    QStandardItemModel model_;
};

class TF_SampleReport : public forms::TF_Print_Form5 {
    Q_OBJECT
public:
    ui::Edit* edtCodigo = nullptr;
    controls::TNumEdit* edtQuantidade = nullptr;
    ui::Memo* edtLinhas = nullptr;
    SampleGrid* grdDados = nullptr;
    ui::Edit* edtUltimo = nullptr;

    QStringList log;                           // report runs, by the pressed button's name
    std::function<void(QObject*)> duringRun;  // what a run does besides logging
    std::function<void()> onExitUltimo;       // what leaving the last field does

    void describe() {
        TF_Print_Form5::describe();
        setName("F_SampleReport");
        setClientSize(481, 300);
        edtCodigo = add<ui::Edit>("edtCodigo");
        edtCodigo->setGeometry(130, 50, 80, 21);
        edtQuantidade = add<controls::TNumEdit>("edtQuantidade");
        edtQuantidade->setGeometry(130, 80, 80, 21);
        edtQuantidade->setDecimals(0);
        edtLinhas = add<ui::Memo>("edtLinhas");
        edtLinhas->setGeometry(130, 110, 80, 50);
        grdDados = add<SampleGrid>("grdDados");
        grdDados->setGeometry(130, 170, 300, 80);
        edtUltimo = add<ui::Edit>("edtUltimo");
        edtUltimo->setGeometry(130, 260, 80, 21);
        setTabOrder({"edtCodigo", "edtQuantidade", "edtLinhas", "grdDados", "edtUltimo"});
        bind(edtCodigo->onExit, "edtCodigoExit");
        bind(edtUltimo->onExit, "edtUltimoExit");
        bind(B_Visualiza->onClick, "VisualizaImprime");
        bind(B_Imprime->onClick, "VisualizaImprime");
    }

    Q_INVOKABLE void edtCodigoExit(QObject*) {
        bool number = false;
        edtCodigo->text().toInt(&number);
        if (number || edtCodigo->text().isEmpty()) return;
        application().messageDlg("Código inválido!", ui::MsgDlgType::Warning, ui::mbOK);
        rtl::abortSilently();
    }

    Q_INVOKABLE void edtUltimoExit(QObject*) {
        if (onExitUltimo) onExitUltimo();
    }

    Q_INVOKABLE void VisualizaImprime(QObject* sender) {
        log << sender->objectName();
        if (duringRun) duringRun(sender);
    }
};

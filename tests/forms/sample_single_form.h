#pragma once
// A single window built on the base chain the way module windows build theirs:
// an edit with an exit check, a memo, a data grid and a last edit.
#include <QStringList>

#include "forms/single_form.h"
#include "rtl/exceptions.h"
#include "sample_print_form.h"
#include "ui/application.h"
#include "ui/controls.h"

class TF_SampleSingle : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    ui::Edit* edtPrimeiro = nullptr;
    ui::Memo* edtLinhas = nullptr;
    SampleGrid* grdDados = nullptr;
    ui::Edit* edtUltimo = nullptr;
    QStringList log;

    void describe() {
        TF_Single_Form5::describe();
        setName("F_SampleSingle");
        setCaption("Janela de teste");
        setClientSize(398, 300);
        edtPrimeiro = add<ui::Edit>("edtPrimeiro");
        edtPrimeiro->setGeometry(20, 50, 120, 21);
        edtLinhas = add<ui::Memo>("edtLinhas");
        edtLinhas->setGeometry(20, 80, 120, 50);
        grdDados = add<SampleGrid>("grdDados");
        grdDados->setGeometry(20, 140, 300, 80);
        edtUltimo = add<ui::Edit>("edtUltimo");
        edtUltimo->setGeometry(20, 230, 120, 21);
        setTabOrder({"edtPrimeiro", "edtLinhas", "grdDados", "edtUltimo"});
        bind(onClose, "FormClose");
    }

    Q_INVOKABLE void FormClose(QObject*, ui::CloseAction&) { log << "FormClose"; }
    // A handler a derived form binds to B_Sair in place of the base one.
    Q_INVOKABLE void SairProprio(QObject*) { log << "SairProprio"; }
};

#pragma once
// A window with the numeric edit between two plain edits, in tab order, and a
// log of the edit's OnEnter, OnExit and OnOutOfRange.
#include <QStringList>

#include "controls/num_edit.h"
#include "ui/controls.h"
#include "ui/form.h"

class TF_NumEditSample : public ui::Form {
    Q_OBJECT
public:
    ui::Edit* edtAntes = nullptr;
    controls::TNumEdit* edtValor = nullptr;
    ui::Edit* edtDepois = nullptr;
    QStringList log;

    void describe() {
        setName("F_NumEditSample");
        setClientSize(300, 120);
        edtAntes = add<ui::Edit>("edtAntes");
        edtAntes->setGeometry(10, 10, 120, 21);
        edtValor = add<controls::TNumEdit>("edtValor");
        edtValor->setGeometry(10, 40, 120, 21);
        edtDepois = add<ui::Edit>("edtDepois");
        edtDepois->setGeometry(10, 70, 120, 21);
        setTabOrder({"edtAntes", "edtValor", "edtDepois"});
        bind(edtValor->onEnter, "edtValorEnter");
        bind(edtValor->onExit, "edtValorExit");
    }

    Q_INVOKABLE void edtValorEnter(QObject*) { log << "enter"; }
    Q_INVOKABLE void edtValorExit(QObject*) { log << "exit"; }
    Q_INVOKABLE void edtValorOutOfRange(QObject*) { log << "out of range"; }
};

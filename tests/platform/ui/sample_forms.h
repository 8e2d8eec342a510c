#pragma once
// Forms built the way the module builds its windows, for the toolkit tests.
#include <QStringList>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/custom_edit.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"
#include "ui/tool_bar.h"

// A single window: tool bar with an exit button, Esc on a popup-menu item
// that clicks it, Enter moving through the fields (key preview).
class TF_Sample : public ui::Form {
    Q_OBJECT
public:
    ui::Panel* Panel_ToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::SpeedButton* B_Acao = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    ui::Edit* edtPrimeiro = nullptr;
    ui::Memo* memLinhas = nullptr;
    ui::Edit* edtUltimo = nullptr;
    ui::Label* Label1 = nullptr;

    QStringList log;
    std::function<void()> onAction;  // what B_Acao does in a test
    std::function<void()> onExitPrimeiro;

    void describe();

    Q_INVOKABLE void FormCreate(QObject* sender);
    Q_INVOKABLE void FormKeyPress(QObject* sender, QChar& key);
    Q_INVOKABLE void B_SairClick(QObject* sender);
    Q_INVOKABLE void Sair1Click(QObject* sender);
    Q_INVOKABLE void B_AcaoClick(QObject* sender);
    Q_INVOKABLE void edtPrimeiroExit(QObject* sender);
    Q_INVOKABLE void edtUltimoEnter(QObject* sender);
};

// Rebinds the inherited exit button and replaces FormCreate by name; both
// call the base handler first.
class TF_SampleChild : public TF_Sample {
    Q_OBJECT
public:
    void describe();

    Q_INVOKABLE void FormCreate(QObject* sender);
    Q_INVOKABLE void B_SairChildClick(QObject* sender);
};

// Translated into three languages through the application's dispatcher.
class TF_Translated : public TF_Sample {
    Q_OBJECT
public:
    void describe();
};

// A description error: binds a handler the class does not have.
class TF_MissingHandler : public TF_Sample {
    Q_OBJECT
public:
    void describe();
};

// A description error: places a component under one that does not exist.
class TF_MissingComponent : public TF_Sample {
    Q_OBJECT
public:
    void describe();
};

// Custom edit: upper-cases what is typed, refuses to lose the focus while
// empty, counts its paintings.
class UpperEdit : public ui::CustomEdit {
    Q_OBJECT
public:
    using ui::CustomEdit::CustomEdit;
    int paints = 0;
    void keyPress(QChar& key) override;
    bool exitControl() override;

protected:
    void paint(QPaintEvent* event) override;
};

class TF_Custom : public ui::Form {
    Q_OBJECT
public:
    UpperEdit* edtCodigo = nullptr;
    ui::Edit* edtOutro = nullptr;
    QStringList log;
    void describe();
    Q_INVOKABLE void edtCodigoExit(QObject* sender);
};

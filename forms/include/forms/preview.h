#pragma once
// TF_Preview: the report preview window. A report form creates it through the
// application's form factory, calls Execute with a prepared report (the screen
// its device) and releases it when Execute returns. The report is produced the
// first time the page box gets the focus, which happens as the window opens.
//
// Keys: the popup menu's shortcuts work anywhere in the window (Ctrl+P print,
// Ctrl+G page box, Ctrl+Z zoom box, Esc close); in the page box Enter goes to
// the typed page, Page Up/Down scroll by ten steps and turn the page at the
// top or bottom, Home/End scroll to the top/bottom (with Ctrl alone: first and
// last page) and the arrows scroll by one step.
#include <QPointer>

#include "controls/num_edit.h"
#include "forms/report_viewer_control.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/popup_menu.h"
#include "ui/speed_button.h"
#include "ui/tool_bar.h"

namespace report {
class Report;
}

namespace forms {

class TF_Preview : public ui::Form {
    Q_OBJECT
public:
    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::ToolDivider* ToolButton7 = nullptr;
    ui::Panel* Panel4 = nullptr;
    ui::Panel* Panel2 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;
    ui::SpeedButton* SpeedButton4 = nullptr;
    controls::TNumEdit* NumEdit1 = nullptr;
    ui::SpeedButton* SpeedButton5 = nullptr;
    ui::SpeedButton* SpeedButton6 = nullptr;
    ui::Panel* Panel3 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::ComboBox* AdrockComboBox1 = nullptr;
    ReportViewerControl* ppViewer1 = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Label* L_Status = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Imprime1 = nullptr;
    ui::MenuItem* Irparapgina1 = nullptr;
    ui::MenuItem* Zoom1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;

    void describe();

    // Binds the report to the viewer and shows the window modally; returns
    // when it closes.
    void Execute(report::Report& report);

    Q_INVOKABLE void FormShow(QObject* sender);
    Q_INVOKABLE void B_SairClick(QObject* sender);
    Q_INVOKABLE void B_ImprimeClick(QObject* sender);
    Q_INVOKABLE void SpeedButton3Click(QObject* sender);
    Q_INVOKABLE void SpeedButton4Click(QObject* sender);
    Q_INVOKABLE void SpeedButton5Click(QObject* sender);
    Q_INVOKABLE void SpeedButton6Click(QObject* sender);
    Q_INVOKABLE void NumEdit1Enter(QObject* sender);
    Q_INVOKABLE void NumEdit1Exit(QObject* sender);
    Q_INVOKABLE void NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    Q_INVOKABLE void AdrockComboBox1Change(QObject* sender);
    Q_INVOKABLE void ppViewer1PageChange(QObject* sender);
    Q_INVOKABLE void ppViewer1StatusChange(QObject* sender);
    Q_INVOKABLE void Imprime1Click(QObject* sender);
    Q_INVOKABLE void Irparapgina1Click(QObject* sender);
    Q_INVOKABLE void Zoom1Click(QObject* sender);
    Q_INVOKABLE void Sair1Click(QObject* sender);

private:
    bool Executed = false;  // the report went to its devices since the window was shown
};

// The module-wide instance.
extern QPointer<TF_Preview> F_Preview;

}  // namespace forms

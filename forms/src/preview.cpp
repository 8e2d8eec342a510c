/*
 * Builds the report preview window and drives the report engine's screen viewer from its tool bar,
 * page box, zoom box and popup menu. Execute hands the report to the viewer before the modal
 * display. The report is then produced when the page box first receives the focus after each
 * showing, with Executed as the guard. Page changes of the viewer flow back into the page box and
 * status changes into the status line. The page box's keys and the menu items reuse the button
 * handlers and NumEdit1Exit, so each action has one implementation.
 */
#include "forms/preview.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QStyle>

#include "forms/print_dialog.h"
#include "report/report.h"
#include "rtl/number_format.h"
#include "rtl/text.h"
#include "ui/application.h"

namespace forms {

QPointer<TF_Preview> F_Preview;

namespace {

using Zoom = report::ReportViewer::ZoomSetting;

// The zoom box's items, in list order, and what each sets on the viewer.
struct ZoomItem {
    const char* text;
    Zoom setting;
    int percent;  // with Zoom::Percentage
};
// The combo box lists these texts in this order, and the change handler finds the item by its
// text, so both Tamanho Normal and 100% set 100 percent; item 0 matches the viewer's starting
// zoom.
constexpr ZoomItem zoomItems[] = {
    {"Largura da Página", Zoom::PageWidth, 0}, {"Página Inteira", Zoom::WholePage, 0},
    {"Tamanho Normal", Zoom::Percentage, 100}, {"10%", Zoom::Percentage, 10},
    {"25%", Zoom::Percentage, 25},             {"50%", Zoom::Percentage, 50},
    {"75%", Zoom::Percentage, 75},             {"100%", Zoom::Percentage, 100},
    {"150%", Zoom::Percentage, 150},
};

// Same look as the framed forms' tool buttons but 50 high, to fill this tool bar's 65 by 50
// buttons.
void styleToolButton(ui::SpeedButton* button, const QString& caption, const QString& hint) {
    button->setCaption(caption);
    button->setHint(hint);
    button->setFixedSize(65, 50);
    button->setFont(ui::makeFont("MS Sans Serif", -11, true));
    ui::setTextColor(button, QColor("navy"));
}

void stylePageButton(ui::SpeedButton* button, int left, QStyle::StandardPixmap picture, const QString& hint) {
    // Page buttons sit at y 20, under the 14-high caption that starts at y 3; lefts of 5, 30, 119
    // and 144 leave 57 to 115 for the page box and end at 169, within Panel2's 174.
    button->setGeometry(left, 20, 25, 25);
    button->setGlyph(button->style()->standardIcon(picture));
    button->setHint(hint);
}

void setLowered(ui::Panel* panel) {
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
}

// Ctrl held alone: no other modifier and no mouse button (the keypad flag is
// not a modifier key).
bool onlyControl(Qt::KeyboardModifiers shift) {
    return (shift & ~Qt::KeypadModifier) == Qt::ControlModifier && QGuiApplication::mouseButtons() == Qt::NoButton;
}

}  // namespace

void TF_Preview::describe() {
    setName("F_Preview");
    setCaption("Visualização");
    setClientSize(979, 692);
    setPosition(ui::Position::ScreenCenter);
    setMaximized(true);
    setFont(ui::makeFont("MS Sans Serif", -11));

    ToolBar1 = add<ui::ToolBar>("ToolBar1");
    ToolBar1->resize(979, 55);
    ToolBar1->setButtonSize(65, 50);
    ToolBar1->setAlign(ui::Align::Top);
    B_Sair = add<ui::SpeedButton>("B_Sair", "ToolBar1");
    styleToolButton(B_Sair, "&Sair", "Fechar a janela");
    B_Imprime = add<ui::SpeedButton>("B_Imprime", "ToolBar1");
    styleToolButton(B_Imprime, "&Imprime", "Imprimir o relatório");
    ToolButton7 = add<ui::ToolDivider>("ToolButton7", "ToolBar1");
    ToolButton7->setDividerWidth(8);

    Panel4 = add<ui::Panel>("Panel4", "ToolBar1");
    Panel4->setBevel(false);
    Panel4->setFixedSize(314, 50);

    Panel2 = add<ui::Panel>("Panel2", "Panel4");
    setLowered(Panel2);
    Panel2->setGeometry(0, 0, 174, 50);
    Label2 = add<ui::Label>("Label2", "Panel2");
    Label2->setCaption("Paginação");
    Label2->setGeometry(5, 3, 164, 14);
    ui::setTextColor(Label2, QColor("navy"));
    SpeedButton3 = add<ui::SpeedButton>("SpeedButton3", "Panel2");
    stylePageButton(SpeedButton3, 5, QStyle::SP_MediaSkipBackward, "Primeira página");
    SpeedButton4 = add<ui::SpeedButton>("SpeedButton4", "Panel2");
    stylePageButton(SpeedButton4, 30, QStyle::SP_MediaSeekBackward, "Página anterior");
    NumEdit1 = add<controls::TNumEdit>("NumEdit1", "Panel2");
    // Wide enough for five digits (six characters with the thousands
    // separator) in a bold sans serif: a long report is navigated by typing.
    NumEdit1->setGeometry(57, 21, 58, 24);
    NumEdit1->setAlignment(controls::TNumEdit::Alignment::Center);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setFont(ui::makeFont("MS Sans Serif", -13, true));
    NumEdit1->setValue(1);
    NumEdit1->setToolTip("Ir para a página ...");
    SpeedButton5 = add<ui::SpeedButton>("SpeedButton5", "Panel2");
    stylePageButton(SpeedButton5, 119, QStyle::SP_MediaSeekForward, "Próxima página");
    SpeedButton6 = add<ui::SpeedButton>("SpeedButton6", "Panel2");
    stylePageButton(SpeedButton6, 144, QStyle::SP_MediaSkipForward, "Última página");

    Panel3 = add<ui::Panel>("Panel3", "Panel4");
    setLowered(Panel3);
    Panel3->setGeometry(176, 0, 136, 50);
    Label3 = add<ui::Label>("Label3", "Panel3");
    Label3->setCaption("Zoom");
    Label3->setGeometry(5, 3, 124, 14);
    ui::setTextColor(Label3, QColor("navy"));
    AdrockComboBox1 = add<ui::ComboBox>("AdrockComboBox1", "Panel3");
    AdrockComboBox1->setGeometry(5, 21, 124, 22);
    QStringList zoomTexts;
    for (const ZoomItem& item : zoomItems) zoomTexts << QString::fromUtf8(item.text);
    AdrockComboBox1->setItems(zoomTexts);
    AdrockComboBox1->setToolTip("Zoom");

    Panel1 = add<ui::Panel>("Panel1");
    Panel1->resize(979, 15);
    Panel1->setBevel(false);
    Panel1->setAlign(ui::Align::Bottom);
    L_Status = add<ui::Label>("L_Status", "Panel1");
    L_Status->setGeometry(2, 0, 900, 15);
    L_Status->setFont(ui::makeFont("MS Sans Serif", -11, true));
    ui::setTextColor(L_Status, Qt::black);
    L_Status->setCaption("...");

    // Added after the top tool bar and the bottom panel, the client-aligned viewer takes the space
    // they leave; its print dialog goes through the application's presenter, so it picks the
    // printer every other print uses.
    ppViewer1 = add<ReportViewerControl>("ppViewer1");
    ppViewer1->setPrintDialogHandler(presenterPrintDialog(application()));
    ppViewer1->setZoomSetting(Zoom::PageWidth);
    ppViewer1->setAlign(ui::Align::Client);

    PopupMenu1 = addPopupMenu("PopupMenu1");
    // Imprime1 and Sair1 click the tool buttons and the other two items only move the focus, so
    // the shortcuts run the same code as the controls.
    Imprime1 = PopupMenu1->addItem("Imprime1", "Imprime", QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparatorItem();
    Irparapgina1 = PopupMenu1->addItem("Irparapgina1", "Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addItem("Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparatorItem();
    Sair1 = PopupMenu1->addItem("Sair1", "Sair", QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);

    // The page box is the first focus stop: it gets the focus as the window opens.
    setTabOrder({"NumEdit1", "AdrockComboBox1"});

    bind(onShow, "FormShow");
    bind(B_Sair->onClick, "B_SairClick");
    bind(B_Imprime->onClick, "B_ImprimeClick");
    bind(SpeedButton3->onClick, "SpeedButton3Click");
    bind(SpeedButton4->onClick, "SpeedButton4Click");
    bind(SpeedButton5->onClick, "SpeedButton5Click");
    bind(SpeedButton6->onClick, "SpeedButton6Click");
    bind(NumEdit1->onEnter, "NumEdit1Enter");
    bind(NumEdit1->onExit, "NumEdit1Exit");
    bind(NumEdit1->onKeyDown, "NumEdit1KeyDown");
    bind(AdrockComboBox1->onChange, "AdrockComboBox1Change");
    bind(ppViewer1->onPageChange, "ppViewer1PageChange");
    bind(ppViewer1->onStatusChange, "ppViewer1StatusChange");
    bind(Imprime1->onClick, "Imprime1Click");
    bind(Irparapgina1->onClick, "Irparapgina1Click");
    bind(Zoom1->onClick, "Zoom1Click");
    bind(Sair1->onClick, "Sair1Click");
}

void TF_Preview::Execute(report::Report& report) {
    // The viewer keeps only a pointer, so the report must stay alive while the window shows; it is
    // set before showModal because production happens during the display.
    ppViewer1->setReport(&report);
    showModal();
}

void TF_Preview::FormShow(QObject*) {
    // Reset on every showing, so a window shown again produces its report again when the page box
    // takes the focus.
    Executed = false;
    AdrockComboBox1->setItemIndex(0);  // the viewer already starts at page width
}

void TF_Preview::B_SairClick(QObject*) { close(); }

// Prints on the application's printer, the one PrintDialog chooses for every report of the module.
void TF_Preview::B_ImprimeClick(QObject*) { ppViewer1->print(&application().printer()); }

void TF_Preview::SpeedButton3Click(QObject*) { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click(QObject*) { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click(QObject*) { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click(QObject*) { ppViewer1->lastPage(); }

void TF_Preview::NumEdit1Enter(QObject*) {
    // After a successful production, later visits to the page box, such as the zoom box handing
    // the focus back, return here at once.
    if (Executed) return;
    ppViewer1->produce();  // an error leaves Executed false: the next visit tries again
    Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject*) {
    // The viewer shows the nearest page for a number outside the report, and
    // then it may not change page at all: the box shows the page displayed
    // whatever became of the typed number, a refused one included.
    struct ShowDisplayedPage {
        TF_Preview& preview;
        // The destructor updates the box whenever the function leaves, also through an exception
        // from strToInt or gotoPage; while the viewer reports no page above 0, the box keeps what
        // was typed.
        ~ShowDisplayedPage() {
            if (preview.ppViewer1->absolutePageNo() > 0) preview.NumEdit1->setValue(preview.ppViewer1->absolutePageNo());
        }
    } showDisplayedPage{*this};
    // The plain number text, then a 32-bit integer: a value beyond it raises
    // the conversion error and the page does not change.
    ppViewer1->gotoPage(rtl::strToInt(rtl::floatToStr(NumEdit1->value())));
}

void TF_Preview::NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    const auto scroll = [](QScrollBar* bar, int steps) { bar->setValue(bar->value() + steps * bar->singleStep()); };
    // The scroll bars keep every position within their range; the key goes on
    // to the page box in every case.
    switch (key) {
    case Qt::Key_Return:
    // Enter takes the same path as leaving the box: it goes to the typed page and then shows the
    // page reached.
    case Qt::Key_Enter: NumEdit1Exit(sender); break;
    case Qt::Key_PageUp:
        // Away from the top the view moves ten steps up; at the top the previous page opens
        // scrolled to its bottom, so reading goes on backwards. With a single step of 20 at value
        // 50, the bar is asked for -150 and stays at 0.
        if (vertical->value() != 0) {
            scroll(vertical, -10);
        } else {
            ppViewer1->priorPage();
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // The mirror of Page Up: at the bottom, the next page opens at its top.
        if (vertical->value() != vertical->maximum()) {
            scroll(vertical, 10);
        } else {
            ppViewer1->nextPage();
            vertical->setValue(0);
        }
        break;
    case Qt::Key_End:
        // Ctrl alone turns to the last page; End with any other combination only scrolls to the
        // bottom of the current page.
        if (onlyControl(shift))
            ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Home:
        if (onlyControl(shift))
            ppViewer1->firstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_Left: scroll(horizontal, -1); break;
    case Qt::Key_Up: scroll(vertical, -1); break;
    case Qt::Key_Right: scroll(horizontal, 1); break;
    case Qt::Key_Down: scroll(vertical, 1); break;
    default: break;
    }
}

void TF_Preview::AdrockComboBox1Change(QObject*) {
    // Text with no matching item leaves the zoom as it was; the focus returns to the page box in
    // every case.
    const QString chosen = AdrockComboBox1->currentText();
    for (const ZoomItem& item : zoomItems) {
        if (chosen != QString::fromUtf8(item.text)) continue;
        if (item.setting == Zoom::Percentage)
            ppViewer1->setZoomPercentage(item.percent);
        else
            ppViewer1->setZoomSetting(item.setting);
        break;
    }
    setActiveControl(NumEdit1);
}

// Keeps the page box on the page shown, however the page changed.
void TF_Preview::ppViewer1PageChange(QObject*) { NumEdit1->setValue(ppViewer1->absolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(QObject*) { L_Status->setCaption(ppViewer1->status()); }

void TF_Preview::Imprime1Click(QObject*) { B_Imprime->performClick(); }

void TF_Preview::Irparapgina1Click(QObject*) { setActiveControl(NumEdit1); }

void TF_Preview::Zoom1Click(QObject*) { setActiveControl(AdrockComboBox1); }

void TF_Preview::Sair1Click(QObject*) { B_Sair->performClick(); }

}  // namespace forms

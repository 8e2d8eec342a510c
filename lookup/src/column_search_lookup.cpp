/*
 * Builds the search panel that the column-search lookups share: a field chooser, an operator
 * chooser, the search text and three case radios, all placed on the lookup frame's top panel.
 * addLocateButton adds a toolbar button that starts disabled. caseMode reads the radios, and
 * searchConditionEntry passes the chosen field, the case mode, the operator and the typed text to
 * searchCondition. describeColumnSearch must run before the other methods, because they
 * dereference the widgets it creates.
 */
#include "lookup/column_search_lookup.h"

namespace lookup {

void ColumnSearchLookup::describeColumnSearch(int wordWidth) {
    // 70 px of panel holds the three control rows at y 4, 20 and 46; the radios end at y 66.
    describeLookupFrame(70);
    Label1 = placed(add<ui::Label>("Label1", "Panel1"), 8, 4, 150, 16);
    Label1->setCaption("Campo");
    ComboBox1 = placed(add<ui::ComboBox>("ComboBox1", "Panel1"), 8, 20, 150, 22);
    Label2 = placed(add<ui::Label>("Label2", "Panel1"), 164, 4, 100, 16);
    Label2->setCaption("Operador");
    ComboBox2 = placed(add<ui::ComboBox>("ComboBox2", "Panel1"), 164, 20, 100, 22);
    Label3 = placed(add<ui::Label>("Label3", "Panel1"), 270, 4, 180, 16);
    Label3->setCaption("Texto");
    // The caller sets the width. The report dialog passes 248, so the edit spans x 270 to 518.
    Word_Search = placed(add<ui::Edit>("Word_Search", "Panel1"), 270, 20, wordWidth, 22);
    bind(Word_Search->onKeyDown, "Word_SearchKeyDown");
    RadioMaiuscula = placed(add<ui::RadioButton>("RadioMaiuscula", "Panel1"), 8, 46, 100, 20);
    RadioMaiuscula->setCaption("&Maiúsculas");
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = placed(add<ui::RadioButton>("RadioMinuscula", "Panel1"), 112, 46, 100, 20);
    RadioMinuscula->setCaption("Mi&núsculas");
    RadioIdentico = placed(add<ui::RadioButton>("RadioIdentico", "Panel1"), 216, 46, 100, 20);
    RadioIdentico->setCaption("&Idêntico");

    // Localizar1 is the Enter item of PopupMenu2. describeContextMenus binds it to
    // "Localizar1Click".
    Localizar1 = describeContextMenus("&Localizar", "Localizar1", "Localizar");
    setPopupMenu(PopupMenu1);
}

ui::SpeedButton* ColumnSearchLookup::addLocateButton() {
    auto* button = add<ui::SpeedButton>("B_Localiza", "ToolBar1");
    button->setCaption("&Localizar");
    button->setHint("Localiza um registro");
    // Disabled until a Word_SearchChange handler sees non-empty text.
    button->setEnabled(false);
    bind(button->onClick, "B_LocalizaClick");
    return button;
}

std::string ColumnSearchLookup::Predicado(const std::string& operador, const std::string& valor) const {
    return predicate(operador, valor);
}

CaseMode ColumnSearchLookup::caseMode() const {
    // Maiúsculas is checked when the panel is built. Identical is the fallback when neither of the
    // first two radios is checked.
    if (RadioMaiuscula->isChecked()) return CaseMode::Upper;
    if (RadioMinuscula->isChecked()) return CaseMode::Lower;
    return CaseMode::Identical;
}

std::string ColumnSearchLookup::searchConditionEntry() const {
    return searchCondition(ComboBox1->currentText().toStdString(), caseMode(), ComboBox2->currentText().toStdString(),
                           Word_Search->text().toStdString());
}

}  // namespace lookup

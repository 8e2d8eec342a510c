#pragma once
// The lookup dialogs that search by one column of a wrapped statement
// (lookup/wrapped_statement.h): their search panel holds the column chooser
// ComboBox1, the operator chooser ComboBox2 (each dialog gives its own
// list), the search text Word_Search and the case mode, and turns them into
// the WHERE entry of the statement.
#include <string>

#include "lookup/lookup_form.h"
#include "lookup/wrapped_statement.h"

namespace lookup {

class ColumnSearchLookup : public LookupForm {
    Q_OBJECT
public:
    ui::Label* Label1 = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;  // column
    ui::Label* Label2 = nullptr;
    ui::ComboBox* ComboBox2 = nullptr;  // operator
    // The predicate of a search condition (lookup::predicate).
    std::string Predicado(const std::string& operador, const std::string& valor) const;

    ui::Label* Label3 = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::MenuItem* Localizar1 = nullptr;  // PopupMenu2's Enter item: search
    // The case mode: Upper(column), Lower(column) or the column as it is.
    CaseMode caseMode() const;

    ui::RadioButton* RadioMaiuscula = nullptr;
    ui::RadioButton* RadioMinuscula = nullptr;
    ui::RadioButton* RadioIdentico = nullptr;

protected:
    // The lookup frame with the search panel filled (Word_Search wordWidth
    // wide, its keys to Word_SearchKeyDown) and both context menus, the
    // first one the form's; the dialog gives them to its grid and to the
    // controls where Enter searches.
    void describeColumnSearch(int wordWidth);
    // B_Localiza "&Localizar" on the tool bar, bound to B_LocalizaClick and
    // disabled at creation (Word_SearchChange enables it).
    ui::SpeedButton* addLocateButton();
    // The WHERE entry for the chosen column, case mode, operator and text.
    std::string searchConditionEntry() const;
};

}  // namespace lookup

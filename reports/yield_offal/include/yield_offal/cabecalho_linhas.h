#pragma once
// The production lines of the page header. The header prints on every page,
// so a list of thousands of codes would leave no room for the report (or not
// fit a page at all): the list is cut where the header's text element stops
// growing, and the text that ends it says how many more lines were chosen.
#include <QString>
#include <QStringList>
#include <functional>

namespace yield_offal {

// The memo lines joined with " , " when the whole list fits; otherwise as
// many first lines as fit together with maisLinhas(number left out) after
// them. fits tells whether a header text fits its element.
QString cabecalhoLinhas(const QStringList& linhas, const std::function<bool(const QString&)>& fits,
                        const std::function<QString(qsizetype left)>& maisLinhas);

}  // namespace yield_offal

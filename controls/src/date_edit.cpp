#include "controls/date_edit.h"

namespace controls {

TcxDateEdit::TcxDateEdit(QWidget* parent) : QDateEdit(parent), Control(this) {
    setDisplayFormat("dd/MM/yyyy");
    setCalendarPopup(true);
    setMinimumDate(QDate(1900, 1, 1));
}

rtl::DateTime TcxDateEdit::date() const {
    const QDate d = QDateEdit::date();
    return rtl::encodeDate(d.year(), d.month(), d.day());
}

void TcxDateEdit::setDate(rtl::DateTime date) {
    const rtl::DateParts parts = rtl::decodeDateTime(date);
    QDateEdit::setDate(QDate(parts.year, parts.month, parts.day));
}

// The date editor of Qt would step through its sections on Tab first.
bool TcxDateEdit::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace controls

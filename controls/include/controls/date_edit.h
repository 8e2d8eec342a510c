#pragma once
// TcxDateEdit: the date editor of the report forms. The date is typed through
// a day/month/four-digit-year mask or picked from a calendar drop-down; forms
// read and write it as a date of the run-time library (whole days). The box
// is one tab stop: Tab and Shift+Tab leave it for the next or previous
// control, while arrows and typing move between day, month and year.
#include <QDateEdit>

#include "rtl/datetime.h"
#include "ui/control.h"

namespace controls {

class TcxDateEdit : public QDateEdit, public ui::Control {
    Q_OBJECT
public:
    explicit TcxDateEdit(QWidget* parent);

    rtl::DateTime date() const;
    void setDate(rtl::DateTime date);  // the time of day is dropped

protected:
    bool focusNextPrevChild(bool next) override;
};

}  // namespace controls

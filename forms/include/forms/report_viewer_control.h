#pragma once
// The report engine's screen viewer as a control of a form: it takes part in
// alignment and focus handling, and its page and status changes are events
// that a form binds by name (ppViewer1PageChange, ppViewer1StatusChange).
#include "report/viewer.h"
#include "ui/control.h"
#include "ui/event.h"

namespace forms {

class ReportViewerControl : public report::ReportViewer, public ui::Control {
    Q_OBJECT
public:
    explicit ReportViewerControl(QWidget* parent);

    ui::NotifyEvent onPageChange;
    ui::NotifyEvent onStatusChange;
};

}  // namespace forms

/*
 * Adapts the report viewer to a form control: its page and status change signals call the
 * control's onPageChange and onStatusChange handlers through ui::dispatchGuarded.
 */
#include "forms/report_viewer_control.h"

#include "ui/application.h"

namespace forms {

ReportViewerControl::ReportViewerControl(QWidget* parent) : report::ReportViewer(parent), ui::Control(this) {
    connect(this, &report::ReportViewer::pageChanged, this,
            [this] { ui::dispatchGuarded(this, [this] { onPageChange(this); }); });
    connect(this, &report::ReportViewer::statusChanged, this,
            [this] { ui::dispatchGuarded(this, [this] { onStatusChange(this); }); });
}

}  // namespace forms

#pragma once
// The screen device: a widget that lays a report out and shows its pages one
// at a time, with navigation, zoom, a scroll box, lazily drawn page thumbnails
// and printing of the pages shown.
#include <QWidget>
#include <memory>

#include "report/display_list.h"
#include "report/layout_engine.h"
#include "report/output.h"
#include "report/report.h"

class QListView;
class QPrinter;
class QScrollArea;
class QScrollBar;

namespace report {

class PageCanvas;
class ThumbnailModel;

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReport(Report* report);
    Report* report() const { return report_; }
    void setLayoutOptions(const LayoutOptions& options) { options_ = options; }

    // Lays the bound report out and shows its first page. Errors of layout and
    // band events propagate; the pages shown before stay.
    void produce();
    bool busy() const { return busy_; }
    const Document& document() const { return document_; }
    int pageCount() const { return static_cast<int>(document_.pages.size()); }

    // Navigation; ignored while busy and where it leads nowhere. gotoPage shows
    // the nearest existing page.
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int page);
    int absolutePageNo() const { return current_; }
    QString status() const { return status_; }

    void setZoomSetting(ZoomSetting setting);
    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomPercentage(int percent);  // switches to ZoomSetting::Percentage
    int zoomPercentage() const;           // the scale in effect

    // Prints the pages shown, asking for the printer (when the report asks for
    // it) through the handler set here or else the engine's dialog. False when
    // cancelled.
    bool print(QPrinter* printer = nullptr);
    void setPrintDialogHandler(PrintDialogHandler handler) { askPrinter_ = std::move(handler); }

    QScrollArea* scrollBox() const { return scroll_; }
    QScrollBar* horizontalScrollBar() const;
    QScrollBar* verticalScrollBar() const;
    int visibleHeight() const;

    void setThumbnailsVisible(bool visible);
    bool thumbnailsVisible() const;
    QListView* thumbnails() const { return thumbnailView_; }
    int thumbnailsDrawn() const;

signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPage(int page);
    void setStatus(const QString& status);
    void applyZoom();
    double pixelsPerMicron() const;

    PrintDialogHandler askPrinter_;
    Report* report_ = nullptr;
    LayoutOptions options_;
    Document document_;
    int current_ = 0;
    bool busy_ = false;
    QString status_;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int percent_ = 100;
    QScrollArea* scroll_ = nullptr;
    PageCanvas* canvas_ = nullptr;
    QListView* thumbnailView_ = nullptr;
    ThumbnailModel* thumbnailModel_ = nullptr;
};

}  // namespace report

/*
 * Puts a data area (GridSite) above a footer in a vertical layout, both driven by the active
 * DBTableView. The view owns its columns, a ViewModel and its footer summaries. Its Link passes
 * data events to dataChanged, which feeds the model and recomputes the footer texts. The footer
 * repaints when the view emits footerChanged and when the site's columns resize or scroll, drawing
 * each text under its header section. setActiveView gives the view's model to the site and sizes
 * the sections from the column widths.
 */
#include "grid/grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "db/data_source.h"
#include "db/query.h"
#include "rtl/number_format.h"
#include "view_model.h"

namespace grid {
namespace {

// header is the title background, footer the footer background, and line the colour for section
// borders and grid lines.
struct Colours {
    QColor header;
    QColor footer;
    QColor line;
};

// Flat and Standard both fall through to the default greys.
Colours coloursOf(LookAndFeelKind kind) {
    switch (kind) {
    case LookAndFeelKind::Office11: return {QColor(0xc4, 0xda, 0xfa), QColor(0xdd, 0xec, 0xfe), QColor(0x9e, 0xbe, 0xf5)};
    case LookAndFeelKind::UltraFlat: return {QColor(0xf4, 0xf4, 0xf4), QColor(0xf4, 0xf4, 0xf4), QColor(0xd0, 0xd0, 0xd0)};
    case LookAndFeelKind::Flat:
    case LookAndFeelKind::Standard: break;
    }
    return {QColor(0xe0, 0xe0, 0xe0), QColor(0xe8, 0xe8, 0xe8), QColor(0xc0, 0xc0, 0xc0)};
}

}  // namespace

// ---- view ----------------------------------------------------------------------

class DBTableView::Link : public db::DataLink {
public:
    explicit Link(DBTableView& view) : view_(view) {}

protected:
    // The event is passed as an int and cast back to db::DataEvent in dataChanged.
    void dataEvent(db::DataEvent event) override { view_.dataChanged(static_cast<int>(event)); }

private:
    DBTableView& view_;
};

// The model reads kFetchPacket (100) rows per request.
DBTableView::DBTableView(QObject* parent)
    : QObject(parent), link_(std::make_unique<Link>(*this)), model_(new ViewModel(this, kFetchPacket)) {}

DBTableView::~DBTableView() = default;

void DBTableView::setDataSource(db::DataSource* source) {
    link_->setDataSource(source);
    // Runs the ActiveChanged handling at once, so the model and footer follow the new source even
    // if its query is already open, closed or absent.
    dataChanged(static_cast<int>(db::DataEvent::ActiveChanged));
}

db::DataSource* DBTableView::dataSource() const { return link_->dataSource(); }

db::Query* DBTableView::dataSet() const { return link_->dataSet(); }

QAbstractItemModel* DBTableView::model() const { return model_; }

void DBTableView::dataChanged(int event) {
    switch (static_cast<db::DataEvent>(event)) {
    case db::DataEvent::ActiveChanged:
        model_->setQuery(dataSet());
        refreshSummaries();
        break;
    case db::DataEvent::RowsFetched: model_->rowsFetched(); break;
    case db::DataEvent::RecordChanged:
        if (db::Query* q = dataSet()) model_->rowChanged(q->recNo() - 1);
        break;
    // Scrolled is ignored here: this view does not move its current row with the record.
    case db::DataEvent::Scrolled: break;
    }
}

// The column is a QObject child of the view. The model is given the whole list each time, so its
// columns follow creation order.
ViewColumn* DBTableView::createColumn(const QString& name) {
    auto* column = new ViewColumn(this);
    column->setObjectName(name);
    columns_.push_back(column);
    model_->setColumns(columns_);
    return column;
}

void DBTableView::addFooterSummary(ViewColumn* column, SummaryKind kind, const QString& format) {
    // The column is held through a QPointer, and the texts are recomputed at once.
    summaries_.push_back({column, kind, format});
    refreshSummaries();
}

void DBTableView::refreshSummaries() {
    // Every text is reset to empty first, so footerTexts_ always matches summaries_ in size and a
    // closed query shows a blank footer.
    footerTexts_.assign(summaries_.size(), QString());
    db::Query* query = dataSet();
    if (query && query->active()) {
        for (size_t i = 0; i < summaries_.size(); ++i) {
            // Counting reads the rows not read yet; the model hears of them.
            const double count = query->recordCount();
            footerTexts_[i] = QString::fromStdString(rtl::formatFloat(summaries_[i].format.toStdString(), count));
        }
    }
    emit footerChanged();
}

QString DBTableView::footerText(const ViewColumn* column) const {
    // The first summary for the column wins. Without one, the text is empty.
    for (size_t i = 0; i < summaries_.size(); ++i)
        if (summaries_[i].column == column) return footerTexts_[i];
    return {};
}

// ---- data area and footer ----------------------------------------------------------

GridSite::GridSite(QWidget* parent) : QTableView(parent), ui::Control(this) {
    // Whole rows are selected, nothing is editable, and the last section stretches to fill the
    // remaining width.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
}

GridFooter::GridFooter(QWidget* parent, GridSite& site) : QWidget(parent), site_(site) {
    // The height comes from the site's font, so the footer matches its rows.
    setFixedHeight(site.fontMetrics().height() + 6);
    // Repaints when columns are resized or scrolled sideways, so the texts stay under their
    // columns.
    connect(site.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
    connect(site.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

void GridFooter::setView(DBTableView* view) {
    // The old view's connection is dropped first; otherwise its footerChanged would keep
    // repainting this footer.
    disconnect(viewConnection_);
    view_ = view;
    if (view) viewConnection_ = connect(view, &DBTableView::footerChanged, this, [this] { update(); });
    update();
}

void GridFooter::setBackground(const QColor& color) {
    background_ = color;
    update();
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    if (!view_) return;
    const QHeaderView* header = site_.horizontalHeader();
    // The viewport's x position in footer coordinates. Added to each section's viewport position,
    // which already accounts for horizontal scrolling, it puts column i's text under section i.
    const int origin = site_.viewport()->mapTo(this, QPoint(0, 0)).x();
    painter.setPen(palette().color(QPalette::WindowText));
    const auto& columns = view_->columns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const QString text = view_->footerText(columns[static_cast<size_t>(i)]);
        if (text.isEmpty()) continue;
        // The text is inset 3 px on each side: a 74 px section gets a 68 px box.
        const QRect cell(origin + header->sectionViewportPosition(i) + 3, 1, header->sectionSize(i) - 6, height() - 2);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// ---- grid --------------------------------------------------------------------------

Grid::Grid(QWidget* parent) : QWidget(parent), ui::Control(this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    site_ = new GridSite(this);
    site_->setObjectName("Site");
    footer_ = new GridFooter(this, *site_);
    // The footer stays hidden until an active view has its footer visible.
    footer_->hide();
    layout->addWidget(site_);
    layout->addWidget(footer_);
    // Focus given to the grid goes to the data area.
    setFocusProxy(site_);
    // Applies the Standard colours once the footer exists, since setLookAndFeel writes to both
    // parts.
    setLookAndFeel(lookAndFeel_);
}

// The view is parented to the grid but is not shown until it is passed to setActiveView.
DBTableView* Grid::createView(const QString& name) {
    auto* view = new DBTableView(this);
    view->setObjectName(name);
    return view;
}

void Grid::setActiveView(DBTableView* view) {
    view_ = view;
    site_->setModel(view ? view->model() : nullptr);
    footer_->setView(view);
    // footerVisible is read only here, so a later setFooterVisible takes effect at the next
    // setActiveView.
    footer_->setVisible(view && view->footerVisible());
    if (!view) return;
    const auto& columns = view->columns();
    // Widths are applied after setModel, because the header has sections only once the model
    // reports its columns.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        site_->horizontalHeader()->resizeSection(i, columns[static_cast<size_t>(i)]->width());
}

void Grid::setLookAndFeel(LookAndFeelKind kind) {
    lookAndFeel_ = kind;
    const Colours c = coloursOf(kind);
    // %2 is used three times: the line colour draws the section borders and the grid lines.
    site_->setStyleSheet(QString("QHeaderView::section { background: %1; border: 0px; border-right: 1px solid %2; "
                                 "border-bottom: 1px solid %2; padding: 1px 3px; }"
                                 "QTableView { gridline-color: %2; }")
                             .arg(c.header.name(), c.line.name()));
    footer_->setBackground(c.footer);
}

}  // namespace grid

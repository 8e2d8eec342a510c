#pragma once
// The grid suite's grid: a control showing one table view of a data source's
// query. The view carries the columns (caption, field, width, header
// alignment), the footer and its summaries; the grid lays out its data area
// (GridSite) and the footer under it. The last column takes the rest of the
// width. The look and feel changes colours only.
//
//   auto* grid = add<grid::Grid>("cxGrid1");
//   auto* view = grid->createView("cxGrid1DBTableView1");
//   view->setDataSource(&DS_Inconsistencia);
//   auto* c = view->createColumn("cxGrid1DBTableView1DATA");
//   c->setCaption("Data"); c->setFieldName("DATA"); c->setWidth(74);
//   view->setFooterVisible(true);
//   view->addFooterSummary(c, grid::SummaryKind::Count, "Total:,0");
//   grid->setActiveView(view);
//
// Rows are read from a query that fetches on demand only as far as the user
// scrolls. A count in the footer needs every row: the view reads them when
// the query opens. The data area takes the focus; the module's Enter
// convention leaves Enter to it (it is not a classic data grid).
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <memory>
#include <vector>

#include "ui/control.h"

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace grid {

class ViewColumn;
class ViewModel;

enum class LookAndFeelKind { Flat, Standard, UltraFlat, Office11 };
enum class SummaryKind { Count };

class ViewColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit ViewColumn(QObject* parent) : QObject(parent) {}

    QString caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    QString fieldName() const { return fieldName_; }
    void setFieldName(const QString& name) { fieldName_ = name; }
    int width() const { return width_; }
    void setWidth(int width) { width_ = width; }
    Qt::Alignment headerAlignment() const { return headerAlignment_; }
    void setHeaderAlignment(Qt::Alignment alignment) { headerAlignment_ = alignment; }

private:
    QString caption_;
    QString fieldName_;
    int width_ = 64;
    Qt::Alignment headerAlignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

struct FooterSummary {
    QPointer<ViewColumn> column;
    SummaryKind kind;
    QString format;  // a number format: "Total:,0"
};

class DBTableView : public QObject {
    Q_OBJECT
public:
    explicit DBTableView(QObject* parent);
    ~DBTableView() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const;
    db::Query* dataSet() const;
    QAbstractItemModel* model() const;

    ViewColumn* createColumn(const QString& name);
    const std::vector<ViewColumn*>& columns() const { return columns_; }

    bool footerVisible() const { return footerVisible_; }
    void setFooterVisible(bool on) { footerVisible_ = on; }
    void addFooterSummary(ViewColumn* column, SummaryKind kind, const QString& format);
    // The footer text under a column, as of the last time the query opened
    // or read rows; empty without a summary or while the query is closed.
    QString footerText(const ViewColumn* column) const;

    // Rows read per request while the user scrolls.
    static constexpr int kFetchPacket = 100;

signals:
    void footerChanged();

private:
    class Link;
    void dataChanged(int event);
    void refreshSummaries();

    std::unique_ptr<Link> link_;
    ViewModel* model_;
    std::vector<ViewColumn*> columns_;
    std::vector<FooterSummary> summaries_;
    std::vector<QString> footerTexts_;
    bool footerVisible_ = false;
};

// The data area: rows and column headers.
class GridSite : public QTableView, public ui::Control {
    Q_OBJECT
public:
    explicit GridSite(QWidget* parent);
};

class GridFooter : public QWidget {
    Q_OBJECT
public:
    GridFooter(QWidget* parent, GridSite& site);
    void setView(DBTableView* view);
    void setBackground(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GridSite& site_;
    QPointer<DBTableView> view_;
    QMetaObject::Connection viewConnection_;
    QColor background_;
};

class Grid : public QWidget, public ui::Control {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent);

    DBTableView* createView(const QString& name);
    void setActiveView(DBTableView* view);
    DBTableView* activeView() const { return view_; }

    LookAndFeelKind lookAndFeel() const { return lookAndFeel_; }
    void setLookAndFeel(LookAndFeelKind kind);

    GridSite* site() const { return site_; }
    GridFooter* footer() const { return footer_; }

private:
    GridSite* site_;
    GridFooter* footer_;
    QPointer<DBTableView> view_;
    LookAndFeelKind lookAndFeel_ = LookAndFeelKind::Standard;
};

}  // namespace grid

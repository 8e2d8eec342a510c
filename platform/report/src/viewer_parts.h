#pragma once
// The viewer's page canvas and its thumbnail list model.
#include <QAbstractListModel>
#include <QHash>
#include <QPixmap>
#include <QWidget>

#include "report/display_list.h"

namespace report {

// Draws one page, scaled, on the dead-space background.
class PageCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDeadSpace = 30;

    explicit PageCanvas(QWidget* parent = nullptr);
    void setPage(const Page* page, double pixelsPerMicron);
    const Page* page() const { return page_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Page* page_ = nullptr;
    double scale_ = 0.0;
};

// One row per page; each thumbnail is drawn the first time the view asks for
// it and kept.
class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kWidth = 90;

    explicit ThumbnailModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    void setDocument(const Document* document);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    int drawn() const { return static_cast<int>(cache_.size()); }

private:
    const Document* document_ = nullptr;
    mutable QHash<int, QPixmap> cache_;
};

}  // namespace report

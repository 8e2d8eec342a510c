/*
 * Keeps two-way links between a DataSource, its Query and the DataLinks listening to it. Each side
 * takes itself off the other's list when it changes or is destroyed, so neither keeps a pointer to
 * the other after that. ActiveChanged goes out whenever a data set or a link's source changes,
 * including to null.
 */
#include "db/data_source.h"

#include <algorithm>

#include "db/query.h"

namespace db {

DataLink::~DataLink() {
    if (source_) std::erase(source_->links_, this);
}

void DataLink::setDataSource(DataSource* source) {
    if (source_ == source) return;
    if (source_) std::erase(source_->links_, this);
    source_ = source;
    if (source_) source_->links_.push_back(this);
    dataEvent(DataEvent::ActiveChanged);
}

Query* DataLink::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

DataSource::~DataSource() {
    setDataSet(nullptr);
    // After the source is gone, its links see a null source, so their dataSet() returns null.
    for (DataLink* link : links_) link->source_ = nullptr;
}

void DataSource::setDataSet(Query* query) {
    if (dataSet_ == query) return;
    if (dataSet_) dataSet_->removeDataSource(this);
    dataSet_ = query;
    if (dataSet_) dataSet_->addDataSource(this);
    notify(DataEvent::ActiveChanged);
}

void DataSource::notify(DataEvent event) {
    // A link may detach itself while it hears the event.
    const std::vector<DataLink*> links = links_;
    // The membership check skips any link that was removed, by itself or another listener, before
    // its turn.
    for (DataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->dataEvent(event);
}

}  // namespace db

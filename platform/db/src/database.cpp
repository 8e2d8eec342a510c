/*
 * Database components register in a process-wide list and are found by alias. A component opens
 * its own connection lazily through the named driver and its params, or adopts the connection of a
 * dba_open handle, which stays owned by that handle. Before the connection goes, close and
 * releaseHandle close each attached Query and drop its read-ahead rows. The driver name and params
 * may only change while it is not connected.
 */
#include "db/database.h"

#include <algorithm>

#include "db/database_error.h"
#include "db/query.h"
#include "host_handle.h"
#include "rtl/text.h"

namespace db {
namespace {

std::vector<Database*>& registry() {
    // A function-local static is built on first use, so it exists before the first constructor
    // registers in it.
    static std::vector<Database*> components;
    return components;
}

}  // namespace

Database* findDatabase(std::string_view aliasName) {
    // The first registered component with a matching alias wins.
    for (Database* d : registry())
        if (rtl::sameText(d->aliasName(), aliasName)) return d;
    return nullptr;
}

Database& databaseByAlias(std::string_view aliasName) {
    if (Database* d = findDatabase(aliasName)) return *d;
    throw EDatabaseError(0, "Unknown database: " + std::string(aliasName));
}

Database::Database(std::string aliasName, std::string driverName)
    : aliasName_(std::move(aliasName)), driverName_(std::move(driverName)) {
    registry().push_back(this);
}

Database::~Database() {
    close();
    // Attached queries outlive the component; they only lose their pointer to it.
    for (Query* q : dataSets_) q->attachedTo_ = nullptr;
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Database::setDriverName(std::string name) {
    if (connected()) throw EDatabaseError(0, "Cannot change the driver of a connected database");
    driverName_ = std::move(name);
}

void Database::setParams(ParamList params) {
    if (connected()) throw EDatabaseError(0, "Cannot change the parameters of a connected database");
    params_ = std::move(params);
}

void Database::setParamsText(std::string_view text) {
    ParamList params;
    params.setText(text);
    setParams(std::move(params));
}

void Database::open() {
    if (connected()) return;
    // owned_ holds a connection made here; connection_ points to whichever connection is in use,
    // owned or adopted.
    owned_ = findDriver(driverName_).connect(params_);
    connection_ = owned_.get();
    if (afterConnect) afterConnect(*this);
}

void Database::close() {
    closeDataSets();
    connection_ = nullptr;
    owned_.reset();
}

void Database::adoptHandle(void* handle) {
    // The handle is checked before close(), so an invalid handle leaves the current connection
    // open.
    Connection* adopted = connectionFromHandle(handle);
    if (!adopted) throw EDatabaseError(0, "Invalid database handle");
    close();
    connection_ = adopted;
}

void Database::releaseHandle() {
    if (owned_) return;  // an own connection is closed by close(), not released
    closeDataSets();
    connection_ = nullptr;
}

Connection& Database::connection() {
    // Opens on demand, so any call needing the connection can throw whatever the driver throws
    // when connecting.
    open();
    return *connection_;
}

void Database::execute(std::string_view text, std::span<const BindValue> params) {
    // Every row is stepped through and discarded; only the statement's effect and its errors
    // remain.
    auto cursor = connection().execute(text, params);
    while (cursor->next()) {
    }
}

void Database::closeDataSets() {
    for (Query* q : dataSets_) {
        q->close();
        q->dropReadAhead();  // rows read from this connection's database
    }
}

void Database::attach(Query* query) { dataSets_.push_back(query); }

void Database::detach(Query* query) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), query), dataSets_.end());
}

}  // namespace db

#pragma once
// The database component: a named alias over one connection. Queries reach it
// by alias through the session-wide registry, so several data sets share one
// connection and can all be closed through it.
//
// A component either opens a connection of its own (from its driver name and
// parameter list; the after-connect event then runs) or adopts a connection
// that somebody else opened (a host's handle from dba_open; the event does not
// run, and releasing the handle never closes that connection).
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/bind_value.h"
#include "db/driver.h"
#include "db/param_list.h"

namespace db {

class Query;

class Database {
public:
    explicit Database(std::string aliasName = {}, std::string driverName = "ORACLE");
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& aliasName() const { return aliasName_; }
    void setAliasName(std::string name) { aliasName_ = std::move(name); }
    const std::string& driverName() const { return driverName_; }
    void setDriverName(std::string name);

    // The parameter list; it may only change while disconnected (throws
    // EDatabaseError otherwise). Reading is always allowed.
    const ParamList& params() const { return params_; }
    void setParams(ParamList params);
    void setParamsText(std::string_view text);  // lines of "NAME=value"

    bool connected() const { return connection_ != nullptr; }
    // Opens a connection of its own from the driver and parameter list, then
    // runs the after-connect event. Does nothing when already connected.
    // An error of the event propagates; the connection stays open.
    void open();
    // Closes every attached data set, then closes an own connection or
    // releases an adopted one.
    void close();

    // Works over a connection opened elsewhere: a handle from dba_open.
    // Closes whatever the component had first. Throws EDatabaseError for a
    // null handle.
    void adoptHandle(void* handle);
    // Gives up the connection without closing it when it was adopted.
    void releaseHandle();
    bool handleAdopted() const { return connected() && !owned_; }

    std::function<void(Database&)> afterConnect;

    // Runs a statement without rows over the connection (connecting first).
    void execute(std::string_view text, std::span<const BindValue> params = {});

    Connection& connection();  // connects first when needed

    // Data sets attached to this component (queries naming its alias).
    const std::vector<Query*>& dataSets() const { return dataSets_; }
    void closeDataSets();

private:
    friend class Query;
    void attach(Query* query);
    void detach(Query* query);

    std::string aliasName_;
    std::string driverName_;
    ParamList params_;
    std::unique_ptr<Connection> owned_;
    Connection* connection_ = nullptr;
    std::vector<Query*> dataSets_;
};

// The session-wide registry of database components by alias. A component is
// listed for its whole life; aliases match without regard to case.
Database* findDatabase(std::string_view aliasName);
// As findDatabase, but throws EDatabaseError naming the unknown alias.
Database& databaseByAlias(std::string_view aliasName);

}  // namespace db

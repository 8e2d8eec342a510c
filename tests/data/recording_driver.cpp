/*
 * Wraps the embedded driver so that statements are captured. RecordingDriver passes each connect
 * call to the driver registered as SQLITE and wraps the connection it gets back in a
 * RecordingConnection. That connection's execute appends the text and a copy of the bound values
 * to the process-wide recordedStatements list, then passes the call on. installRecordingDrivers
 * registers the wrapper under two names. Tests clear the list and read it back through
 * recordedTexts.
 */
#include "recording_driver.h"

#include <memory>

#include "db/driver.h"
#include "db/param_list.h"

namespace testdb {
namespace {

class RecordingConnection : public db::Connection {
public:
    explicit RecordingConnection(std::unique_ptr<db::Connection> inner) : inner_(std::move(inner)) {}
    std::unique_ptr<db::Cursor> execute(std::string_view text, std::span<const db::BindValue> params) override {
        // The statement is recorded before the inner connection runs it, so a statement that then
        // throws still appears in the list.
        recordedStatements().push_back({std::string(text), {params.begin(), params.end()}});
        return inner_->execute(text, params);
    }
    void* nativeHandle() const override { return inner_->nativeHandle(); }
    std::string driverName() const override { return inner_->driverName(); }

private:
    std::unique_ptr<db::Connection> inner_;
};

class RecordingDriver : public db::Driver {
public:
    explicit RecordingDriver(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }
    std::unique_ptr<db::Connection> connect(const db::ParamList& params) override {
        return std::make_unique<RecordingConnection>(db::findDriver("SQLITE").connect(params));
    }
    std::unique_ptr<db::Connection> connect(std::string_view connectionString) override {
        return std::make_unique<RecordingConnection>(db::findDriver("SQLITE").connect(connectionString));
    }

private:
    std::string name_;
};

}  // namespace

void installRecordingDrivers() {
    // A function-local static is initialized only on the first call. Every later ErpDatabase
    // construction therefore finds both names already registered and registers nothing.
    static const bool installed = [] {
        db::registerDriver(std::make_shared<RecordingDriver>("RECORDING"));
        db::registerDriver(std::make_shared<RecordingDriver>("ORACLE"));
        return true;
    }();
    (void)installed;
}

// There is one list for all connections and all tests in the process. It keeps growing until
// clearRecordedStatements is called.
std::vector<RecordedStatement>& recordedStatements() {
    static std::vector<RecordedStatement> statements;
    return statements;
}

std::vector<std::string> recordedTexts() {
    std::vector<std::string> texts;
    for (const auto& s : recordedStatements()) texts.push_back(s.text);
    return texts;
}

void clearRecordedStatements() { recordedStatements().clear(); }

}  // namespace testdb

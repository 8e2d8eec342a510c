#pragma once
// The host's database session: its own connection to the ERP database through
// the database access layer's C interface, the session settings the module
// relies on, and the connection parameters it hands the module through the
// session table before each DBSync. The host application and the headless
// report command (reports/yield_offal/command) both open their session here.
#include <QString>

class HostSession {
public:
    HostSession() = default;
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;
    ~HostSession();

    // The database user of the embedded session when none is given (the
    // user the erpdb tool's sessions report).
    static constexpr const char* kDefaultUser = "VORLA";

    // Opens the database file (never creates it) as the database user and
    // sets the session's language settings and current company. False with
    // errorString() set.
    bool open(const QString& databasePath, int company, const QString& user = kDefaultUser);
    // Writes the rows "*BDE*<parameter>" the module reads at DBSync.
    bool writeParameters(int language);
    void close();

    void* handle() const { return handle_; }
    const QString& errorString() const { return error_; }

private:
    bool exec(const QString& statement);

    void* handle_ = nullptr;
    QString databasePath_;
    QString user_ = kDefaultUser;
    int company_ = 1;
    QString error_;
};

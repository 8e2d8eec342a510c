#pragma once
// The host's database session: its own connection to the ERP database through
// the database access layer's C interface, the session settings the module
// relies on, and the connection parameters it hands the module through the
// session table before each DBSync.
#include <QString>

class HostSession {
public:
    HostSession() = default;
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;
    ~HostSession();

    // Opens the database file (never creates it) and sets the session's
    // language settings and current company. False with errorString() set.
    bool open(const QString& databasePath, int company);
    // Writes the rows "*BDE*<parameter>" the module reads at DBSync.
    bool writeParameters(int language);
    void close();

    void* handle() const { return handle_; }
    const QString& errorString() const { return error_; }

private:
    bool exec(const QString& statement);

    void* handle_ = nullptr;
    QString databasePath_;
    int company_ = 1;
    QString error_;
};

#include "host/host_session.h"

#include "db/connection_string.h"
#include "db/dbaccess.h"
#include "erp_database.h"
#include "host_connection.h"

namespace {

// An SQL text literal.
QString quoted(const QString& text) {
    QString escaped = text;
    escaped.replace('\'', "''");
    return '\'' + escaped + '\'';
}

}  // namespace

HostSession::~HostSession() { close(); }

bool HostSession::open(const QString& databasePath, int company, const QString& user) {
    close();
    databasePath_ = databasePath;
    user_ = user;
    company_ = company;
    const std::optional<std::string> connection = hostConnectionString(databasePath, error_, user);
    if (!connection) return false;
    if (dba_open(connection->c_str(), &handle_) != 0) {
        error_ = openFailure(databasePath, QString::fromUtf8(dba_last_error(nullptr)));
        handle_ = nullptr;
        return false;
    }
    if (const std::optional<QString> wrong = notAnErpDatabase(handle_, databasePath)) {
        error_ = *wrong;
        return false;
    }
    return exec("BEGIN VORLA.SET_NLS_PARAMETERS; END;") &&
           exec(QString("BEGIN VORLA.PKG_VORLA.SET_EMPRESA(%1); END;").arg(company));
}

bool HostSession::writeParameters(int language) {
    const struct {
        const char* name;
        QString value;
    } parameters[] = {
        {"SERVER NAME", hostServerName(databasePath_)},
        {"USER NAME", user_},
        {"DEFAULT COMPANY", QString::number(company_)},
        {"LANGUAGE", QString::number(language)},
    };
    if (!exec("DELETE vorla.vorla_session WHERE name LIKE '*BDE*%'")) return false;
    int order = 0;
    for (const auto& p : parameters) {
        const QString row = QString("INSERT INTO vorla.vorla_session (name, c_value, n_value) VALUES (%1, %2, %3)")
                                .arg(quoted(QString("*BDE*") + p.name), quoted(p.value))
                                .arg(++order);
        if (!exec(row)) return false;
    }
    return true;
}

void HostSession::close() {
    if (handle_) dba_close(handle_);
    handle_ = nullptr;
}

bool HostSession::exec(const QString& statement) {
    if (dba_exec(handle_, statement.toUtf8().constData()) == 0) return true;
    error_ = "database error: " + QString::fromUtf8(dba_last_error(handle_));
    return false;
}

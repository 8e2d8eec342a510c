#include "host_connection.h"

#include <cstdlib>

#include "db/connection_string.h"
#include "db/odbc_driver.h"

namespace {

constexpr const char* kOdbcPrefix = "odbc:";

}  // namespace

bool isOdbcDatabase(const QString& database) { return database.startsWith(kOdbcPrefix, Qt::CaseInsensitive); }

std::optional<std::string> hostConnectionString(const QString& database, QString& error, const QString& user) {
    // The path and the user are quoted values: a name holding ";create" stays a name.
    if (!isOdbcDatabase(database))
        return db::formatConnectionString({"sqlite", database.toStdString(), {{"user", user.toStdString()}}});
    const std::string odbc = database.mid(QString(kOdbcPrefix).size()).toStdString();
    if (db::odbcStringHasPassword(odbc)) {
        error = "the database password goes in OFFAL_DB_PASSWORD, not on the command line";
        return std::nullopt;
    }
    const char* password = std::getenv("OFFAL_DB_PASSWORD");
    return kOdbcPrefix + db::withOdbcPassword(odbc, password ? password : "");
}

QString hostServerName(const QString& database) {
    return isOdbcDatabase(database) ? database.mid(QString(kOdbcPrefix).size()) : database;
}

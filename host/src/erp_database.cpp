#include "erp_database.h"

#include "db/dbaccess.h"
#include "host_connection.h"

namespace {

QString notAnErpDatabaseMessage(const QString& database) {
    return database + " is not an ERP database (it holds none of the ERP's tables). Create one with "
                      "\"erpdb create --db FILE\" and fill it with \"erpdb seed --db FILE\".";
}

}  // namespace

std::optional<QString> notAnErpDatabase(void* handle, const QString& database) {
    if (isOdbcDatabase(database)) return std::nullopt;
    // The company table: every ERP database has it, and reading none of its
    // rows writes nothing, so a read-only file passes too.
    if (dba_exec(handle, "SELECT 1 FROM vorla_fis.empresa WHERE 1 = 0") == 0) return std::nullopt;
    const QString why = QString::fromUtf8(dba_last_error(handle));
    if (!why.contains("ORA-00942")) return "database error: " + why;
    return notAnErpDatabaseMessage(database);
}

QString openFailure(const QString& database, const QString& why) {
    // The engine's words for a file that is not a database at all.
    if (!isOdbcDatabase(database) && why.contains("file is not a database")) return notAnErpDatabaseMessage(database);
    return "cannot open database " + database + ": " + why;
}

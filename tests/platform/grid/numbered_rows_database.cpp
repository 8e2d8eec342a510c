/*
 * Builds an SQLite file whose item table holds rows numbered 1 to rows, using a recursive query.
 * It then points the "Data_Base" database component at that file.
 */
#include "numbered_rows_database.h"

#include <sqlite3.h>

#include <stdexcept>

NumberedRowsDatabase::NumberedRowsDatabase(int rows) {
    sqlite3* db = nullptr;
    // Path is a member initialized from the scratch directory before this body runs, since
    // directory is declared first.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
    const std::string script =
        "CREATE TABLE item (numero NUMBER(10) PRIMARY KEY, descricao VARCHAR2(40), grupo NUMBER(4));"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows) +
        ") INSERT INTO item SELECT i, printf('Item %06d', i), i % 7 FROM n;";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the connection is closed before
    // any throw.
    const std::string why = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(why);
    database.setParamsText("SERVER NAME=" + path + "\nSERVER LIBRARY=none");
}

#pragma once
// The database-side packages of the ERP, as native routines of the server
// library. Each routine is an SQLite function named as the translator names
// package routines: the Oracle name's parts in lower case joined with "__".
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include "connection_state.h"

namespace erpdb::server {

// Registers every routine and oracle_set_role on the connection.
int registerPackages(sqlite3* db, const std::shared_ptr<ConnectionState>& state);

// Removes from the connection whatever registerPackages registered on it.
void withdrawPackages(sqlite3* db);

// The routines as "ORACLE.NAME:F" or ":P" entries separated by ";": what the
// database access layer adds to its translator's catalog.
std::string routineList();

// VORLA.SET_NLS_PARAMETERS on a connection; the engine's message on failure.
std::optional<std::string> setNlsParameters(sqlite3* db);

// Readable Portuguese message for the full text of an error.
std::string mensagemErro(const std::string& technical);

// The role's password from the deployment settings, if there is one.
std::optional<std::string> configuredRolePassword(const std::string& role, const char* databaseFile);

}  // namespace erpdb::server

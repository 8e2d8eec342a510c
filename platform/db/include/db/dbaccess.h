#pragma once
/* C interface of the database access layer for host applications.
 *
 * dba_open opens a connection from a connection string "<driver>:<details>";
 * the embedded database is "sqlite:PATH" with options after ";" such as
 * ";user=NAME" (the database user the session reports), ";create" (create
 * the file when missing) and ";busy_timeout=SECONDS". Put a path or a value
 * from a user in double quotes (db/connection_string.h builds such strings),
 * so it stays one value. Error messages never repeat the string. The handle it gives is the handle a module's
 * database component adopts (db::Database::adoptHandle) in the same process.
 * Close a handle only after every component that adopted it has released it.
 * Every function returns 0 for success; on failure dba_last_error tells why.
 * A failed dba_open gives no handle: dba_last_error(NULL) gives its message.
 */
#ifdef __cplusplus
extern "C" {
#endif

int dba_open(const char *connection, void **handle);
/* Runs one statement or PL/SQL block without rows. */
int dba_exec(void *handle, const char *statement);
/* The message of the last failure on the handle, "" when none. The text stays
   valid until the next call on the handle. */
const char *dba_last_error(void *handle);
void dba_close(void *handle);

#ifdef __cplusplus
}
#endif

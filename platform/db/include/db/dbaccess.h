#pragma once
/* C interface of the database access layer for host applications.
 *
 * dba_open opens a connection from a connection string "<driver>:<details>";
 * the embedded database is "sqlite:PATH" with options after ";" such as
 * ";user=NAME" (the database user the session reports) and ";create" (create
 * the file when missing). The handle it gives is the handle a module's
 * database component adopts (db::Database::adoptHandle) in the same process.
 * Every function returns 0 for success; on failure dba_last_error tells why
 * (for dba_open on a null handle slot there is no handle to ask: it gives
 * the error through dba_last_error(NULL) until the next call).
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

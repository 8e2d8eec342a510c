/*
 * Creates the per-test database file and its produto table through the C interface, so every test
 * starts from an empty table, failing the test if either step fails.
 */
#include "db_fixture.h"

#include "db/dbaccess.h"

void DbTest::createFile() {
    void* handle = nullptr;
    // Appending ";create" to the connection string lets dba_open create the missing file; no
    // handle exists yet on failure, so the error is read with a null handle.
    ASSERT_EQ(dba_open((connectionString() + ";create").c_str(), &handle), 0) << dba_last_error(nullptr);
    ASSERT_EQ(dba_exec(handle, "create table produto (codigo number primary key, descricao varchar2(40), "
                               "peso number, data_cadastro date)"),
              0)
        << dba_last_error(handle);
    dba_close(handle);
}

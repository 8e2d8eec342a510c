/*
 * Builds the test ERP database and host connections to it. The constructor registers the recording
 * drivers, creates the schema in the scratch file and inserts two companies and two parent
 * production orders, one of them with a null description. openHostConnection and exec go through
 * the dba_ C interface and report any nonzero result as a test failure, with the driver's last
 * error attached.
 */
#include "erp_test_database.h"

#include <gtest/gtest.h>

#include "db/dbaccess.h"
#include "erpdb/database_file.h"
#include "recording_driver.h"

namespace testdb {

ErpDatabase::ErpDatabase() {
    installRecordingDrivers();
    auto connection = erpdb::openDatabase(path_, true);
    erpdb::createSchema(*connection);
    for (const char* row : {
             "INSERT INTO vorla_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico São João ltda')",
             "INSERT INTO vorla_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Carnes Sete S/A')",
             "INSERT INTO vorla_pcp.tabela_pcp_mae (id_tabela_pcp_mae, descricao, codigo_empresa) "
             "VALUES (10, 'OP mãe de miúdos', 1)",
             "INSERT INTO vorla_pcp.tabela_pcp_mae (id_tabela_pcp_mae, descricao, codigo_empresa) "
             "VALUES (11, NULL, 7)",
         })
        connection->execute(row, {});
}

void* ErpDatabase::openHostConnection() const {
    void* handle = nullptr;
    // The "recording:" prefix selects the RECORDING driver, so every statement the host connection
    // runs is captured as well.
    EXPECT_EQ(dba_open(("recording:" + path_ + ";user=VORLA").c_str(), &handle), 0) << dba_last_error(nullptr);
    return handle;
}

void ErpDatabase::exec(void* handle, const std::string& statement) {
    EXPECT_EQ(dba_exec(handle, statement.c_str()), 0) << statement << ": " << dba_last_error(handle);
}

}  // namespace testdb

#pragma once
// An embedded database file with one table of numbered rows,
//   numero (1..rows), descricao ('Item 000001'...), grupo (numero mod 7),
// and a database component on the alias "Data_Base" over it.
#include <string>

#include "db/database.h"
#include "testsupport/scratch_directory.h"

class NumberedRowsDatabase {
public:
    explicit NumberedRowsDatabase(int rows);
    ~NumberedRowsDatabase() { database.close(); }
    NumberedRowsDatabase(const NumberedRowsDatabase&) = delete;
    NumberedRowsDatabase& operator=(const NumberedRowsDatabase&) = delete;

    testsupport::ScratchDirectory directory;
    std::string path = directory.file("rows.db");
    db::Database database{"Data_Base", "SQLITE"};
};

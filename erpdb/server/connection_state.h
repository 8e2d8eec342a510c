#pragma once
// What a database session of the ERP keeps between calls: the current
// company of VORLA.PKG_VORLA and the inconsistencies the online accounting
// found. One per connection.
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace erpdb::server {

struct Inconsistencia {
    double codigoEmpresa = 0;
    double data = 0;  // days, as the database keeps dates
    double chave = 0;
    std::string especie;
    std::string documento;
    std::string descricaoErro;
};

struct ConnectionState {
    sqlite3* db = nullptr;
    std::optional<double> empresa;
    std::vector<Inconsistencia> pendentes;
};

}  // namespace erpdb::server

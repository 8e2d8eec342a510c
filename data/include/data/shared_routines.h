#pragma once
// Small routines the module's forms use to read the database session's context
// and to pass lists of values to queries. Each runs one statement through a
// temporary query on the alias "Data_Base" and keeps no state. Database errors
// propagate to the caller.
#include <cstdint>
#include <string>

#include "rtl/datetime.h"
#include "rtl/variant.h"

namespace data {

// Display name of a company, upper-cased in the ASCII range; "<Todas>" for 0
// and negative codes; "" when the company does not exist.
std::string NomeEmpresa(double codigoEmpresa);

// One column of the first row whose key column equals the key value (bound as
// text); null when no row matches. `condicao`, when not empty, is ANDed in.
rtl::Variant ConsultaCampo(const std::string& tabela, const std::string& campo,
                           const std::string& campoChave, const std::string& condicao,
                           const rtl::Variant& valorChave);

// The session's current company as a 32-bit integer variant (0 for none).
rtl::Variant EmpresaAtual();

// The database server's date and time.
rtl::DateTime DataHoraServidor();

// Deletes the caller's rows of the IN-clause staging table.
void LimpaClausulaIn(int32_t chave);

// Inserts one value into the IN-clause staging table, in the column that suits
// its kind. Throws rtl::Exception("Tipo de dado inválido!") for kinds the
// table cannot take, before anything reaches the database.
void GravaClausulaIn(int32_t chave, const rtl::Variant& valor);

// Reads the host's connection parameters from the session table ("NAME=value"
// lines, each ended by CR LF, in n_value order) and deletes those rows.
std::string LeParametrosSessao();

}  // namespace data

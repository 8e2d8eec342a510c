/*
 * Each routine builds one temporary query, binds its parameters, opens or executes it, and reads
 * at most what one statement returns. Rows that GravaClausulaIn stages under a key accumulate
 * until LimpaClausulaIn deletes that key's rows. LeParametrosSessao reads the session rows and
 * then deletes them, so they can be read only once.
 */
#include "data/shared_routines.h"

#include "db/query.h"
#include "rtl/exceptions.h"
#include "rtl/text.h"

namespace data {
namespace {

constexpr const char* kAlias = "Data_Base";

// The kinds of value the staging table takes, with the column line each uses.
const char* stagingColumnLine(rtl::VarType type) {
    switch (type) {
    case rtl::VarType::SmallInt:
    case rtl::VarType::Integer:
    case rtl::VarType::Single:
    case rtl::VarType::Double:
    case rtl::VarType::Currency:
    case rtl::VarType::Byte:
        return "NUMERO ) ";
    case rtl::VarType::Date:
        return "DATA )";
    case rtl::VarType::AnsiString:
    case rtl::VarType::UnicodeString:
        return "CARACTER ) ";
    // Any other kind yields null, and the caller turns that into the exception.
    default:
        return nullptr;
    }
}

}  // namespace

std::string NomeEmpresa(double codigoEmpresa) {
    // Zero and negative codes never reach the database.
    if (codigoEmpresa <= 0) return "<Todas>";
    db::Query query(kAlias);
    query.setSqlText("select RAZAO_SOCIAL NOME from VORLA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    query.paramByName("empresa").setAsFloat(codigoEmpresa);
    query.open();
    return rtl::upperCase(query.fieldByName("NOME").asString());
}

rtl::Variant ConsultaCampo(const std::string& tabela, const std::string& campo,
                           const std::string& campoChave, const std::string& condicao,
                           const rtl::Variant& valorChave) {
    db::Query query("data_base");
    // The placeholder ":1" is addressed by the name "1" below, and the key is always bound as
    // text, whatever its kind.
    query.addSql("SELECT " + campo + " FROM " + tabela + " WHERE " + campoChave + " = :1");
    if (!condicao.empty()) query.addSql("AND (" + condicao + ")");
    query.paramByName("1").setAsString(valorChave.toString());
    query.open();
    if (query.isEmpty()) return rtl::Variant::null();
    // The result is the first selected column of the first matching row.
    return query.field(0).value();
}

rtl::Variant EmpresaAtual() {
    db::Query query(kAlias);
    query.setSqlText("select VORLA.PKG_VORLA.Get_Empresa EMPRESA from dual");
    query.open();
    // The value is read with asInteger, so the variant holds an integer kind.
    return rtl::Variant(query.fieldByName("EMPRESA").asInteger());
}

rtl::DateTime DataHoraServidor() {
    db::Query query(kAlias);
    query.setSqlText("SELECT SYSDATE \"Data\" FROM DUAL");
    query.open();
    return query.fieldByName("Data").asDateTime();
}

void LimpaClausulaIn(int32_t chave) {
    db::Query query(kAlias);
    query.setSqlText("DELETE VORLA.CLAUSULA_IN WHERE CHAVE = :Chave");
    query.paramByName("Chave").setAsInteger(chave);
    query.execSql();
}

void GravaClausulaIn(int32_t chave, const rtl::Variant& valor) {
    const char* columnLine = stagingColumnLine(valor.type());
    // The kind is checked before any query is built, so an invalid kind leaves the table
    // untouched.
    if (!columnLine) throw rtl::Exception("Tipo de dado inválido!");
    db::Query query(kAlias);
    query.addSql("INSERT INTO VORLA.CLAUSULA_IN ( CHAVE , ");
    query.addSql(columnLine);
    query.addSql("VALUES ( :CHAVE , :DADOS )");
    query.paramByName("CHAVE").setAsInteger(chave);
    // The value is bound as text, whichever column was chosen above.
    query.paramByName("DADOS").setAsString(valor.toString());
    query.execSql();
}

std::string LeParametrosSessao() {
    db::Query query("data_base");
    query.setSqlText("select * from vorla.vorla_session where name like '*BDE*%' order by n_value");
    query.open();
    std::string lines;
    // The "*BDE*" prefix is removed from each name. For example, name "*BDE*USER NAME" with
    // c_value "x" gives "USER NAME=x\r\n".
    for (query.first(); !query.eof(); query.next()) {
        const std::string name = rtl::replaceAll(query.fieldByName("name").asString(), "*BDE*", "");
        lines += name + "=" + query.fieldByName("c_value").asString() + "\r\n";
    }
    // The query is closed before it is reused for the delete, which removes the same rows that
    // were just read.
    query.close();
    query.setSqlText("delete vorla.vorla_session where name like '*BDE*%'");
    query.execSql();
    return lines;
}

}  // namespace data

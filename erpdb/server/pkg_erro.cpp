// VORLA.PKG_ERRO.MENSAGEM_ERRO: the readable message for an error's full text.
// Known database errors get a Portuguese sentence; an application error
// (ORA-20000 to ORA-20999) shows its own text; anything else is shown as it
// came.
#include <cctype>
#include <cstdlib>
#include <string>

#include "packages.h"

namespace erpdb::server {
namespace {

struct Known {
    int code;
    const char* message;
};

constexpr Known kKnown[] = {
    {1, "Registro já cadastrado: a chave informada já existe."},
    {904, "Campo inexistente na consulta (identificador inválido)."},
    {942, "Tabela ou visão inexistente, ou sem permissão de acesso."},
    {1008, "Nem todos os parâmetros da consulta foram informados."},
    {1400, "Campo obrigatório não informado."},
    {1722, "Número inválido."},
    {1830, "Data inválida: o formato esperado é dd/mm/aaaa."},
    {1843, "Data inválida: mês inexistente."},
    {1847, "Data inválida: dia inexistente no mês."},
    {1861, "Data inválida: o texto não corresponde ao formato dd/mm/aaaa."},
    {1924, "Papel de acesso não concedido ou inexistente."},
    {1979, "Senha do papel de acesso ausente ou inválida."},
    {2291, "Registro relacionado não encontrado (chave estrangeira)."},
    {2292, "Registro possui dependentes e não pode ser excluído."},
    {12154, "Banco de dados não encontrado."},
};

// Code and position of the first "ORA-nnnnn" in the text.
int firstCode(const std::string& text, size_t& at) {
    for (at = text.find("ORA-"); at != std::string::npos; at = text.find("ORA-", at + 1)) {
        if (at + 9 > text.size()) break;
        bool digits = true;
        for (size_t i = at + 4; i < at + 9; ++i) digits = digits && std::isdigit(static_cast<unsigned char>(text[i]));
        if (digits) return std::atoi(text.substr(at + 4, 5).c_str());
    }
    return 0;
}

}  // namespace

std::string mensagemErro(const std::string& technical) {
    size_t at = 0;
    const int code = firstCode(technical, at);
    if (code == 0) return technical;
    if (code >= 20000 && code <= 20999) {
        std::string own = technical.substr(at + 9);
        if (own.rfind(": ", 0) == 0) own.erase(0, 2);
        const auto next = own.find("\nORA-");
        return next == std::string::npos ? own : own.substr(0, next);
    }
    for (const auto& k : kKnown)
        if (k.code == code) return k.message;
    return technical.substr(at);
}

}  // namespace erpdb::server

// The texts the report form puts together at run time. Every value placed in
// them is a number or a date the program formats itself; nothing typed by the
// user reaches the text.
#include <string>

#include "rtl/number_format.h"
#include "yield_offal/query_texts.h"

namespace yield_offal::queries {

namespace {

// Each piece of the line filter is padded with blanks to one width, which
// also keeps the pieces apart.
constexpr std::size_t kPieceWidth = 50;

std::string padded(std::string_view piece) {
    std::string out(piece);
    if (out.size() < kPieceWidth) out.append(kPieceWidth - out.size(), ' ');
    return out;
}

// A date in the short date format, as a quoted SQL literal (inner apostrophes
// doubled); the database session reads it back with the same format.
std::string quotedDate(rtl::DateTime date) {
    std::string out = "'";
    for (char c : rtl::dateToStr(date)) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

std::string codeText(double code) { return rtl::floatToStr(code); }

// The rest of "... in (select cl.numero": the staged lines of key 1, or the
// order's own line when key 1 holds the single 0 marker of an empty memo.
std::string stagedLinesOrMarker() {
    std::string out;
    for (const char* piece : {"from vorla.clausula_in cl", "where cl.chave = 1", "union all",
                              "select t.id_linha_producao", "from vorla.clausula_in cl", "where cl.chave = 1",
                              "and  cl.numero  = 0 )"})
        out += padded(piece);
    return out;
}

}  // namespace

std::string pesquisaLinhaProducao(double codigoEmpresa) {
    std::string text =
        "Select /*PRG# 7810*/ *          from(          select l.id_linha_producao \"Código Produção\",          "
        "(l.id_linha_producao||' - '||l.descricao) \"Descrição\"          from vorla_pcp.linha_producao l          "
        "where l.tipo_processo = 'M'          "
        "and l.id_linha_producao not in (SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = 1)";
    if (codigoEmpresa > 0) text += "  and l.codigo_empresa = " + codeText(codigoEmpresa);
    text += "    and l.codigo_empresa IN (SELECT codigo_empresa FROM vorla.empresas_permitidas)  ";
    text += "      )order by 1          ";
    return text;
}

std::string condicaoOpMae(rtl::DateTime inicio, rtl::DateTime fim) {
    return "DATA_PROGRAMACAO BETWEEN " + quotedDate(inicio) + "  and " + quotedDate(fim) +
           "  and id_linha_producao in (select cl.numero " + stagedLinesOrMarker();
}

std::string pesquisaOpMae(double codigoEmpresa, rtl::DateTime inicio, rtl::DateTime fim) {
    return "select t.id_tabela_pcp_mae \"Código\",          t.descricao \"Descrição\",          "
           "t.data_programacao \"Data Programação\"          from vorla_pcp.tabela_pcp_mae t,          "
           "vorla_pcp.linha_producao l          where t.codigo_empresa =  " +
           codeText(codigoEmpresa) + "  and t.data_programacao  between " + quotedDate(inicio) + "  and " +
           quotedDate(fim) + padded("  and l.id_linha_producao = t.id_linha_producao") +
           padded("  and l.tipo_processo  = 'M'") + padded("  and t.id_linha_producao  in (select cl.numero") +
           stagedLinesOrMarker() + "          " + padded(" order by \"Data Programação\" desc");
}

}  // namespace yield_offal::queries

#include "yield_offal/query_texts.h"

#include <stdexcept>
#include <string>

#include "rtl/text.h"

namespace yield_offal::queries {

namespace {

std::string_view builtIn(std::string_view name) {
    for (const QueryFile& file : queryFiles())
        if (file.name == name) return file.text;
    throw std::logic_error("query text not built in: " + std::string(name));
}

}  // namespace

std::string_view qEmpresa() { return builtIn("q_empresa.sql"); }
std::string_view qLinha() { return builtIn("q_linha.sql"); }
std::string_view qRelatorio() { return builtIn("q_relatorio.sql"); }
std::string_view qSubRelatorio() { return builtIn("q_subrelatorio.sql"); }

std::string qSubRelatorioOneDay(std::string_view subRelatorio) {
    // Only this exact spelling is rewritten; the range of the reprocessing
    // input is written in capitals with other blanks and stays a range.
    return rtl::replaceAll(subRelatorio, "/*C1*/ between :data and :data_fim", "= :data");
}

}  // namespace yield_offal::queries

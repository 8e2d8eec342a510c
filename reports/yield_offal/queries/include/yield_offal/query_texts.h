#pragma once
// The SQL texts of the offal-yield report form ("Rendimento Miúdos"), held
// once, here, for the form that sends them and for the tests and benchmarks
// that run them. The four queries of the form are the files of sql/, built
// into this library; the two lookup searches and the parent-order check are
// put together at run time from the company and the period.
#include <string>
#include <string_view>
#include <vector>

#include "rtl/datetime.h"

namespace yield_offal::queries {

// The query files as built in: file name and text (lines ending in "\n").
struct QueryFile {
    std::string_view name;
    std::string_view text;
};
const std::vector<QueryFile>& queryFiles();

// Design texts of the form's queries.
std::string_view qEmpresa();        // permitted companies with their weighted-yield method
std::string_view qLinha();          // validates one production line (:empresa, :id_linha_producao)
std::string_view qRelatorio();      // raw material of the period
std::string_view qSubRelatorio();   // products and yields of one process section

// Q_SubRelatorio for a one-day period: every marked range
// "/*C1*/ between :data and :data_fim" becomes "= :data"; the ranges written
// otherwise keep their BETWEEN.
std::string qSubRelatorioOneDay(std::string_view subRelatorio);

// The production-line search: process-'M' lines not staged under key 1,
// of the company when its code is greater than 0, of the permitted companies.
std::string pesquisaLinhaProducao(double codigoEmpresa);

// The extra condition under which a parent order is looked up: programmed in
// the period, on a staged line (or on any line when key 1 holds the 0 marker).
std::string condicaoOpMae(rtl::DateTime inicio, rtl::DateTime fim);

// The parent-order search of a company and period, newest first.
std::string pesquisaOpMae(double codigoEmpresa, rtl::DateTime inicio, rtl::DateTime fim);

}  // namespace yield_offal::queries

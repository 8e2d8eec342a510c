// Any text must translate or fail with TranslationError: no crash, no hang,
// no other exception. A catalog with a few tables and routines lets the
// emitter's type and "*" paths run too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sql/translator.h"

namespace {

sql::Catalog& catalog() {
    static sql::Catalog* c = [] {
        auto* cat = new sql::Catalog();
        using sql::ColumnType;
        cat->addTable("S.A", {{"ID", ColumnType::Number, "NUMBER(10)"},
                              {"B_ID", ColumnType::Number, "NUMBER"},
                              {"NAME", ColumnType::Text, "VARCHAR2(20)"}});
        cat->addTable("S.B", {{"ID", ColumnType::Number, "NUMBER(6,2)"},
                              {"DIA", ColumnType::Date, "DATE"},
                              {"KIND", ColumnType::Text, "CHAR(1)"}});
        cat->addTable("VORLA.CLAUSULA_IN",
                      {{"CHAVE", ColumnType::Number, "NUMBER(10)"}, {"NUMERO", ColumnType::Number, "NUMBER"},
                       {"CARACTER", ColumnType::Text, "VARCHAR2(4000)"}, {"DATA", ColumnType::Date, "DATE"}},
                      true);
        cat->addRoutine("VORLA.PKG_VORLA.GET_EMPRESA", sql::RoutineKind::Function);
        cat->addRoutine("VORLA.SET_NLS_PARAMETERS", sql::RoutineKind::Procedure);
        return cat;
    }();
    return *c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // A scratch copy: DDL in the input must not grow the shared catalog.
    sql::Catalog scratch;
    for (const char* name : {"S.A", "S.B", "VORLA.CLAUSULA_IN"})
        if (auto cols = catalog().table(name)) scratch.addTable(name, *cols, catalog().isTemporary(name));
    scratch.addRoutine("VORLA.PKG_VORLA.GET_EMPRESA", sql::RoutineKind::Function);
    scratch.addRoutine("VORLA.SET_NLS_PARAMETERS", sql::RoutineKind::Procedure);
    try {
        sql::translateOracle(text, scratch);
    } catch (const sql::TranslationError&) {
    }
    return 0;
}

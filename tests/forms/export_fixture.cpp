/*
 * Builds a scratch SQLite file with a produto table and points the Data_Base connection at it. It
 * then hands the recording presenter and the exception hook to the application and creates the
 * print form. insert writes one row with its values spliced into the SQL text, and seed uses it to
 * add four fixed rows. openAll reopens the shared query over every column in code order and
 * returns it, so tests can export from it directly.
 */
#include "export_fixture.h"

#include "db/dbaccess.h"

void ExportTest::SetUp() {
    const std::string file = dir_.file("erp.db");
    // The table is made through the raw layer and the handle is closed before the Database object
    // is configured, leaving that connection as the only one.
    void* handle = nullptr;
    ASSERT_EQ(dba_open(("sqlite:" + file + ";server_library=none;create").c_str(), &handle), 0)
        << dba_last_error(nullptr);
    ASSERT_EQ(dba_exec(handle, "create table produto (codigo number primary key, descricao varchar2(40000), "
                               "peso number, qtd integer, data_cadastro date, obs varchar2(200))"),
              0)
        << dba_last_error(handle);
    dba_close(handle);
    database_.setParamsText("SERVER NAME=" + file + "\nSERVER LIBRARY=none");

    // The same presenter answers and records every dialog the routes raise.
    app.setPresenter(dialogs);
    app.setExceptionHook([this](const std::exception& e, QObject*) { hooked << QString::fromUtf8(e.what()); });
    app.createForm(form);
}

void ExportTest::insert(double codigo, const char* descricao, const char* peso, const char* qtd, const char* data,
                        const char* obs) {
    // Values as literals in the text: null where a value is missing.
    const auto literal = [](const char* v, bool text) {
        // A null pointer becomes SQL null; text is quoted, and other values go in unchanged, so
        // to_date expressions pass through as written.
        if (!v) return std::string("null");
        return text ? "'" + std::string(v) + "'" : std::string(v);
    };
    // codigo is written as an integer, so 1.0 becomes "1".
    database_.execute("insert into produto values (" + std::to_string(static_cast<int>(codigo)) + ", " +
                      literal(descricao, true) + ", " + literal(peso, false) + ", " + literal(qtd, false) + ", " +
                      literal(data, false) + ", " + literal(obs, true) + ")");
}

void ExportTest::seed() {
    // The obs values carry semicolons and a line break for the CSV cases.
    insert(1, "FÍGADO", "4.5", "10", "to_date('01/03/2024', 'dd/mm/yyyy')", "a;b;");
    insert(2, "CORAÇÃO", "1.25", "3", "to_date('02/03/2024 08:30', 'dd/mm/yyyy hh24:mi')", "linha 1\nlinha 2");
    // A row of nulls whose date has only a time part.
    insert(3, nullptr, nullptr, nullptr, "to_date('30/12/1899 18:00', 'dd/mm/yyyy hh24:mi')", nullptr);
    insert(4, "00123", "0", "0", nullptr, "fim");
}

db::Query& ExportTest::openAll(const std::string& where) {
    // where goes between the table and the ordering. For example, "where codigo > 10" gives "...
    // from produto where codigo > 10 order by codigo".
    query_.setSqlText("select codigo, descricao, peso, qtd, data_cadastro, obs from produto " + where +
                      " order by codigo");
    query_.open();
    return query_;
}

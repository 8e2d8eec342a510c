#pragma once
// The report pipeline of a query (a report form's PipelineRelatorio over
// Q_Relatorio): the rows the report walks are the query's rows, and the query's
// current row moves with the report, so band handlers read the row being
// printed from the query itself. The pipeline never opens the query (the form
// opens it with its parameters) unless autoOpen is set.
#include "db/query.h"
#include "report/pipeline.h"

namespace forms {

class QueryPipeline : public report::DataPipeline {
public:
    QueryPipeline(std::string name, db::Query& query) : DataPipeline(std::move(name)), query_(query) {}

    bool active() const override { return query_.active(); }
    void open() override { query_.open(); }
    void first() override { query_.first(); }
    void next() override { query_.next(); }
    bool eof() const override { return query_.eof() || query_.isEmpty(); }
    int recordNumber() const override { return query_.bookmark(); }
    void moveTo(int row) override { query_.gotoBookmark(row); }
    bool hasField(std::string_view field) const override { return query_.findField(field) != nullptr; }
    rtl::Variant value(std::string_view field) const override;

private:
    db::Query& query_;
};

}  // namespace forms

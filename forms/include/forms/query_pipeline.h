#pragma once
// A report's data pipeline over a query of the database layer: the report
// walks the query's rows in their order, and group footers return to rows
// seen before through the query's bookmarks. Opening the pipeline opens the
// query.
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

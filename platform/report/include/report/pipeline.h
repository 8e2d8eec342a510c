#pragma once
// Data pipelines: the rows a report walks. A pipeline wraps a data set (the
// database layer's queries through an adapter, or rows in memory). It never
// opens its data set by itself unless autoOpen is set.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/variant.h"

namespace report {

class DataPipeline {
public:
    explicit DataPipeline(std::string name) : name_(std::move(name)) {}
    virtual ~DataPipeline() = default;
    DataPipeline(const DataPipeline&) = delete;
    DataPipeline& operator=(const DataPipeline&) = delete;

    const std::string& name() const { return name_; }

    // Whether the underlying data set is open. A closed pipeline has no rows.
    virtual bool active() const = 0;
    virtual void open() = 0;

    // first: to the first row, eof() when there is none. next: to the following
    // row; past the last one eof() turns true (where the cursor then rests does
    // not matter). The engine reads values only on a row.
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // Zero-based number of the current row (a query's bookmark); moveTo makes
    // a row seen before current again, with eof() false. Group footers read
    // the last row of their group this way.
    virtual int recordNumber() const = 0;
    virtual void moveTo(int row) = 0;

    virtual bool hasField(std::string_view field) const = 0;
    // The current row's value. Unknown fields raise ReportError.
    virtual rtl::Variant value(std::string_view field) const = 0;

    // When set, the engine opens a closed pipeline before walking it.
    bool autoOpen() const { return autoOpen_; }
    void setAutoOpen(bool on) { autoOpen_ = on; }

private:
    std::string name_;
    bool autoOpen_ = false;
};

// Rows held in memory: fixtures, tests and small lists built by the program.
class MemoryPipeline : public DataPipeline {
public:
    using Row = std::vector<rtl::Variant>;

    MemoryPipeline(std::string name, std::vector<std::string> fields);

    void setRows(std::vector<Row> rows);  // rows in field order; cursor to the first
    void appendRow(Row row);
    void clear();
    int rowCount() const { return static_cast<int>(rows_.size()); }
    void close() { active_ = false; }

    bool active() const override { return active_; }
    void open() override;
    void first() override { current_ = 0; }
    void next() override;
    bool eof() const override;
    int recordNumber() const override { return current_; }
    void moveTo(int row) override;
    bool hasField(std::string_view field) const override;
    rtl::Variant value(std::string_view field) const override;

private:
    int fieldIndex(std::string_view field) const;

    std::vector<std::string> fields_;
    std::vector<Row> rows_;
    int current_ = 0;
    bool active_ = true;
};

}  // namespace report

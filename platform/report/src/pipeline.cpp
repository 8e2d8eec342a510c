/*
 * Holds a table of rows in memory behind the DataPipeline cursor. Field names are fixed at
 * construction, each stored row holds one value per field, and current_ walks the rows from open()
 * until eof(). Before open() the pipeline reports eof, so value() gives null.
 */
#include "report/pipeline.h"

#include <algorithm>

#include "report/error.h"

namespace report {

MemoryPipeline::MemoryPipeline(std::string name, std::vector<std::string> fields)
    : DataPipeline(std::move(name)), fields_(std::move(fields)) {}

void MemoryPipeline::setRows(std::vector<Row> rows) {
    // Every row is checked before any is stored, so one bad row leaves the old rows in place. With
    // fields a and b, a row of three values throws.
    for (const Row& row : rows)
        if (row.size() != fields_.size())
            throw ReportError("Pipeline " + name() + ": a row has " + std::to_string(row.size()) +
                              " values for " + std::to_string(fields_.size()) + " fields");
    rows_ = std::move(rows);
    current_ = 0;
}

void MemoryPipeline::appendRow(Row row) {
    if (row.size() != fields_.size())
        throw ReportError("Pipeline " + name() + ": a row has " + std::to_string(row.size()) +
                          " values for " + std::to_string(fields_.size()) + " fields");
    rows_.push_back(std::move(row));
}

void MemoryPipeline::clear() {
    rows_.clear();
    current_ = 0;
}

void MemoryPipeline::open() {
    active_ = true;
    current_ = 0;
}

void MemoryPipeline::next() {
    // Stops at rowCount(), the position that eof() treats as past the end.
    if (current_ < rowCount()) ++current_;
}

bool MemoryPipeline::eof() const { return !active_ || current_ >= rowCount(); }

// Clamped so the position is either a row or the end; -5 becomes 0.
void MemoryPipeline::moveTo(int row) { current_ = std::clamp(row, 0, rowCount()); }

int MemoryPipeline::fieldIndex(std::string_view field) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == field) return static_cast<int>(i);
    return -1;
}

bool MemoryPipeline::hasField(std::string_view field) const { return fieldIndex(field) >= 0; }

rtl::Variant MemoryPipeline::value(std::string_view field) const {
    const int index = fieldIndex(field);
    // An unknown field throws even at eof, because this check runs before the null for a missing
    // current row.
    if (index < 0)
        throw ReportError("Pipeline " + name() + " has no field " + std::string(field));
    if (eof()) return rtl::Variant::null();
    return rows_[static_cast<size_t>(current_)][static_cast<size_t>(index)];
}

}  // namespace report

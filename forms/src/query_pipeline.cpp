/*
 * Looks up a field of the wrapped query by name and returns its current value, or throws
 * ReportError naming both the pipeline and the field.
 */
#include "forms/query_pipeline.h"

#include "report/error.h"

namespace forms {

rtl::Variant QueryPipeline::value(std::string_view field) const {
    db::Field* found = query_.findField(field);
    if (!found) throw report::ReportError("Pipeline " + name() + " has no field " + std::string(field));
    return found->value();
}

}  // namespace forms

#pragma once
// Errors of the report engine: bad layouts, unknown names, data that cannot be
// laid out. They carry a class name like every error of the platform.
#include "rtl/exceptions.h"

namespace report {

class ReportError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* className() const noexcept override { return "EReportError"; }
};

// A layout description that cannot be turned into a report.
class LayoutError : public ReportError {
public:
    using ReportError::ReportError;
    const char* className() const noexcept override { return "EReportLayoutError"; }
};

}  // namespace report

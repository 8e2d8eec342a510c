// Any command line parses without a crash or an exception: a value the
// command cannot use is a usage error. Lines of the input are the arguments.
// What parses holds only values the report can run with.
#include <QDate>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "option_checks.h"
#include "report_options.h"

namespace {

bool holdable(const rtl::DateTime& day) {
    return day.days >= rtl::encodeDate(1, 1, 1).days && day.days <= rtl::encodeDate(9999, 12, 31).days;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList arguments{"offal-report"};
    arguments += text.split('\n');

    const ParsedReportOptions parsed = parseReportOptions(arguments);
    if (parsed.options) {
        const ReportOptions& o = *parsed.options;
        if (!parsed.error.isEmpty() || o.databasePath.isEmpty() || !holdable(o.from) || !holdable(o.to)) std::abort();
        if (o.language < 1 || o.language > 3 || o.parentOrder < 0) std::abort();
        if (o.output == ReportOptions::Output::Pdf && o.pdfPath.isEmpty()) std::abort();
    } else if (!parsed.help && parsed.error.isEmpty()) {
        std::abort();
    }

    // A date read back is the text it came from.
    for (const QString& argument : arguments) {
        if (const auto day = commandLineDate(argument)) {
            const rtl::DateParts p = rtl::decodeDateTime(*day);
            if (QDate(p.year, p.month, p.day).toString("yyyy-MM-dd") != argument) std::abort();
        }
    }
    return 0;
}

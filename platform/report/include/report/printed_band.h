#pragma once
// The figures of a run as the band logic printed them, for outputs that want
// numbers rather than drawings (a workbook of the report). The layout records
// one entry per print of a band, after its before-print handler ran, so the
// entries follow the handlers' decisions: a hidden band is recorded with
// visible false (its row data still there, for a reader that keeps hidden
// rows hidden), hidden elements are left out, captions and fields are those
// the handlers set. Prints a keep-together move takes back are taken back
// from the records too, so every entry matches a band on the finished pages.
#include <QString>
#include <string>
#include <vector>

#include "report/element.h"
#include "rtl/variant.h"

namespace report {

struct PrintedValue {
    const TextElement* element = nullptr;
    // A data text's field value, a total's value, a label's caption; empty
    // for a data text with no row to read.
    rtl::Variant value;
    std::string field;          // data texts and totals: the field as it was when it printed
    std::string displayFormat;  // as the element had it when it printed
    QString text;               // as it reads on the page
};

struct PrintedBand {
    const Band* band = nullptr;
    bool visible = true;
    bool repeat = false;  // a group header reprinted at the top of a following page
    std::vector<PrintedValue> values;  // the band's visible text elements, in design order
    std::vector<const Shape*> shapes;  // its visible shapes (backgrounds), in design order
};

}  // namespace report

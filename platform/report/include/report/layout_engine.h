#pragma once
// Pagination: one pass over a report's pipelines that turns the model into
// pages. Band events run while it goes; errors raised by them (database errors
// included) propagate to the caller unchanged.
//
// Rules:
// - A band that does not fit below the current position starts a new page: the
//   page footer closes the page, the next page opens with the page header and
//   the headers of the groups still open that reprint on new pages.
// - Keep-together: a group opened on a page where it does not fit as a whole
//   moves once to the next page; totals go back to their value at the start of
//   the group. A group that does not fit on a page of its own then splits.
// - A band taller than the room of a page splits: what fits stays, the rest
//   goes on the next page from where it was cut (text lines move whole,
//   shapes and lines stay where they start). A single text line taller than
//   a page, or the unsplittable part of a band around a sub-report taller
//   than a page, raises ReportError. Nothing is cut off silently.
// - A sub-report prints inside its band; the band grows with it and the child
//   continues on the next page from the row where it stopped.
// - Reprinted group headers run their before-print handler with
//   Band::isRepeat() true. A sub-report that is still printing keeps its place
//   even when such a handler reopens the sub-report's data set: after the
//   headers the engine moves every pipeline back to the row it was on (the
//   reopened data must hold the same rows; a handler that refills it with other
//   rows should skip the repeat, see isRepeat()).
#include <functional>

#include "report/display_list.h"
#include "report/printed_band.h"
#include "report/report.h"
#include "rtl/datetime.h"

namespace report {

struct LayoutOptions {
    // The print date and time of system variables; the clock's time when unset.
    bool fixedPrintTime = false;
    rtl::DateTime printTime;
    // Called with the page count each time a page is finished (progress).
    std::function<void(int pages)> onPageDone;
    // When set, receives what every band printed (printed_band.h), page
    // header and footer included, in print order.
    std::vector<PrintedBand>* printedBands = nullptr;
    // Reports laid out after this one into the same pages, numbered on from
    // its last page (a page of charts after a report); asked for once the
    // report's own pages are done, so they may show what it printed.
    std::function<std::vector<Report*>()> appendix;
};

// Lays out the report into sink, page by page, and its appendix after it.
// Returns the number of pages.
int layoutReport(Report& report, PageSink& sink, const LayoutOptions& options = {});

// All pages in memory.
Document layoutReport(Report& report, const LayoutOptions& options = {});

}  // namespace report

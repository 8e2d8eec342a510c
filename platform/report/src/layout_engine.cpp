/*
 * Lays a report out into pages. It walks each report's pipeline rows, opens and closes groups as
 * their break values change, and places bands onto a Page; each finished page goes to a PageSink.
 * A Layouter holds one run's state: the page, the y cursor, a stack of report contexts (the main
 * report, then any child reports printed through sub-reports) and keep-together save points. A
 * band that overflows does one of three things: it moves a keep-together group by throwing back to
 * the row loop that opened it, it breaks the page, or it splits across pages.
 */
#include "report/layout_engine.h"

#include <QString>
#include <algorithm>

#include "band_content.h"
#include "report/pipeline.h"

namespace report {

namespace {

// Thrown when a band does not fit and a keep-together group can still move;
// caught by the loop that opened that group.
struct KeepTogetherOverflow {
    // Id of the SavePoint to roll back to; ids come from lastSavePoint_, which only grows during a
    // run.
    int savePoint;
};
// Thrown by startPage once the page limit is reached; run() catches it, so layout stops with the
// pages already sent to the sink.
struct PageLimitReached {};

std::string mmText(Coord value) { return QString::number(value / 1000.0, 'f', 1).toStdString() + " mm"; }

// One report being walked: the main report or a child report printing.
struct Context {
    Report* report = nullptr;
    DataPipeline* pipe = nullptr;
    // True only when the pipeline is open and its first() left it on a row; false makes walk print
    // nothing and skips the field checks.
    bool hasRows = false;
    Coord x0 = 0;                 // left edge of the report's bands on the page
    int row = 0;                  // the row the pipeline must be on
    std::vector<Group*> open;     // groups whose header has printed, outermost first
    std::vector<DBCalc*> calcs;   // totals fed by this report's rows
    int retryLevel = -1;          // group level being opened again after a move
};

// State taken just before a keep-together group's header prints: how many items the page and the
// printed-band record held, the y cursor, the row and every total in allCalcs_ order, so rollBack
// can undo the group.
struct SavePoint {
    int id = 0;
    Context* ctx = nullptr;
    size_t level = 0;
    int page = 0;
    size_t items = 0;
    size_t printed = 0;
    Coord y = 0;
    int row = 0;
    // The group began at the body top, so moving it to a new page would gain no room; such a point
    // is never offered.
    bool atTop = false;
    // The group is already a retry after a move and may not move again, which stops it moving from
    // page to page forever.
    bool moved = false;
    std::vector<double> totals;
};

// Appends each DBCalc found in the report's bands; with recurse it also descends into sub-reports'
// child reports. run() uses that to gather every total a save point must restore.
void collectCalcs(const Report& report, std::vector<DBCalc*>& out, bool recurse) {
    for (Band* band : report.bands())
        for (const auto& element : band->elements()) {
            if (auto* calc = dynamic_cast<DBCalc*>(element.get())) out.push_back(calc);
            if (recurse)
                if (auto* sub = dynamic_cast<SubReport*>(element.get()))
                    collectCalcs(sub->child(), out, true);
        }
}

// Returns the band's one sub-report or null; a second one fails, since placeWithSubReport follows
// a single child report down the page.
SubReport* subReportOf(const Band& band) {
    SubReport* found = nullptr;
    for (const auto& element : band.elements())
        if (auto* sub = dynamic_cast<SubReport*>(element.get())) {
            if (found) throw ReportError("Band " + band.name() + " holds more than one sub-report");
            found = sub;
        }
    return found;
}

class Layouter {
public:
    Layouter(Report& report, PageSink& sink, const LayoutOptions& options, int pagesBefore = 0)
        : report_(report),
          pagesBefore_(pagesBefore),
          sink_(sink),
          content_(options.fixedPrintTime ? options.printTime : rtl::now()),
          onPage_(options.onPageDone),
          printed_(options.printedBands) {}

    // Lays out the main report and returns how many pages it started.
    int run() {
        if (report_.isChild()) throw ReportError("Report " + report_.name() + " is a child report");
        checkMargins();
        Context main;
        main.x0 = mm(report_.page().marginLeft);
        prepareContext(main, report_);
        // Totals of nested child reports too, so a rollback restores them along with the main
        // report's.
        collectCalcs(report_, allCalcs_, true);
        // The main context stays at the front of contexts_; page headers and footers always print
        // with it.
        contexts_.push_back(&main);
        try {
            startPage();
            walk(main);
            endPage();
        } catch (const PageLimitReached&) {
        }
        return pageCount_;
    }

private:
    // ---- contexts and rows ----

    void prepareContext(Context& ctx, Report& report) {
        ctx.report = &report;
        ctx.pipe = report.pipeline();
        if (!ctx.pipe)
            throw ReportError("Report " + report.name() + ": no pipeline bound" +
                              (report.pipelineName().empty() ? "" : " for " + report.pipelineName()));
        collectCalcs(report, ctx.calcs, false);
        // Totals restart whenever a report is prepared, so a child report printed again for each
        // parent row restarts its own totals.
        for (DBCalc* calc : ctx.calcs) calc->setValue(0.0);
        // A closed pipeline is opened only if it asks for that; one left closed counts as having
        // no rows.
        if (!ctx.pipe->active() && ctx.pipe->autoOpen()) ctx.pipe->open();
        if (ctx.pipe->active()) {
            ctx.pipe->first();
            ctx.hasRows = !ctx.pipe->eof();
        }
        ctx.row = 0;
        if (!ctx.hasRows) return;  // a closed data set may not know its fields
        // Break fields and calc fields are checked up front, so a missing field fails before any
        // band prints.
        for (const auto& group : report.groups())
            requireField(ctx, group->breakField(), "Group " + group->name());
        for (DBCalc* calc : ctx.calcs) {
            requireField(ctx, calc->field(), "Element " + calc->name());
            if (calc->calcKind() == CalcKind::LastWhereNonZero)
                requireField(ctx, calc->conditionField(), "Element " + calc->name());
        }
    }

    static void requireField(const Context& ctx, const std::string& field, const std::string& who) {
        if (!ctx.pipe->hasField(field))
            throw ReportError(who + ": field " + field + " is not in pipeline " + ctx.pipe->name());
    }

    // advance and seek keep ctx.row in step with the pipeline cursor; restorePosition depends on
    // that.
    void advance(Context& ctx) {
        ctx.pipe->next();
        ++ctx.row;
    }

    void seek(Context& ctx, int row) {
        ctx.pipe->moveTo(row);
        ctx.row = row;
    }

    // Band handlers may reopen a data set (a repeated group header reopening a
    // sub-report's query); put the cursor back where this report left it.
    void restorePosition(Context& ctx) {
        if (!ctx.hasRows) return;
        if (!ctx.pipe->active())
            throw ReportError("Pipeline " + ctx.pipe->name() + " was closed while report " +
                              ctx.report->name() + " was printing its rows");
        // Moves the cursor only when it has left ctx.row.
        if (ctx.pipe->recordNumber() != ctx.row) ctx.pipe->moveTo(ctx.row);
    }

    // Break values of each group level at the current row, outermost first; walkRows compares them
    // with the next row's.
    std::vector<rtl::Variant> breakValues(const Context& ctx) const {
        std::vector<rtl::Variant> values;
        values.reserve(ctx.report->groups().size());
        for (const auto& group : ctx.report->groups()) values.push_back(ctx.pipe->value(group->breakField()));
        return values;
    }

    // Reads a field for a total: null or empty counts as 0; a value that cannot convert fails,
    // naming the calc element.
    static double numberOf(const Context& ctx, const DBCalc& calc, const std::string& field) {
        const rtl::Variant value = ctx.pipe->value(field);
        if (value.isNullOrEmpty()) return 0.0;
        try {
            return value.toDouble();
        } catch (const rtl::Exception& e) {
            throw ReportError("Element " + calc.name() + ": " + field + " is not a number (" + e.what() + ")");
        }
    }

    // Feeds the current row into each total of this report. Sum adds the field. LastWhereNonZero
    // keeps the field from the latest row whose condition is not zero: rows (condition, field) (1,
    // 5), (0, 7), (2, 3) leave 5, 5, then 3.
    void accumulate(Context& ctx) {
        for (DBCalc* calc : ctx.calcs) {
            switch (calc->calcKind()) {
                case CalcKind::Sum: calc->setValue(calc->value() + numberOf(ctx, *calc, calc->field())); break;
                case CalcKind::LastWhereNonZero:
                    if (numberOf(ctx, *calc, calc->conditionField()) != 0.0)
                        calc->setValue(numberOf(ctx, *calc, calc->field()));
                    break;
            }
        }
    }

    // ---- walking ----

    void walk(Context& ctx) {
        // A report with no rows prints nothing, not even its summary.
        if (!ctx.hasRows) return;
        walkRows(ctx);
        if (Band* summary = ctx.report->summary()) placeBand(ctx, *summary, false);
    }

    // Row loop of one report. Each pass opens any pending groups, feeds the totals and prints the
    // detail. It then steps one row ahead to find the outermost group whose break value changed.
    void walkRows(Context& ctx) {
        const auto& groups = ctx.report->groups();
        const size_t levels = groups.size();
        size_t openFrom = 0;
        bool opening = true;
        for (;;) {
            try {
                if (opening) {
                    openGroups(ctx, openFrom);
                    opening = false;
                }
                // Totals are fed before the detail prints, so the detail shows them with this row
                // included; a rollback restores them from the save point.
                accumulate(ctx);
                if (Band* detail = ctx.report->detail()) placeBand(ctx, *detail, false);
                const std::vector<rtl::Variant> keys = breakValues(ctx);
                const int row = ctx.row;
                advance(ctx);
                // At the end the cursor goes back to the last row, so the footers and then the
                // summary see its values.
                if (ctx.pipe->eof()) {
                    seek(ctx, row);
                    closeGroups(ctx, 0);
                    return;
                }
                size_t level = 0;
                while (level < levels && ctx.pipe->value(groups[level]->breakField()) == keys[level]) ++level;
                if (level < levels) {
                    // A footer prints on its group's last row and a header on the next group's
                    // first row, hence the seek back and then forward.
                    seek(ctx, row);
                    closeGroups(ctx, level);
                    seek(ctx, row + 1);
                    openFrom = level;
                    opening = true;
                }
            } catch (const KeepTogetherOverflow& overflow) {
                openFrom = rollBack(ctx, overflow.savePoint);
                opening = true;
            }
        }
    }

    // Opens each group level from the given one inward. The save point is taken before the totals
    // reset and the header prints, so a move takes the header along.
    void openGroups(Context& ctx, size_t from) {
        const auto& groups = ctx.report->groups();
        for (size_t level = from; level < groups.size(); ++level) {
            Group* group = groups[level].get();
            if (group->keepTogether()) pushSavePoint(ctx, level);
            for (DBCalc* calc : ctx.calcs)
                if (calc->resetGroup() == group) calc->setValue(0.0);
            placeBand(ctx, group->header(), false);
            ctx.open.push_back(group);
        }
    }

    // Closes groups innermost first, down to level downTo, printing each footer. A closed group's
    // save points are dropped, since a finished group can no longer move.
    void closeGroups(Context& ctx, size_t downTo) {
        const auto& groups = ctx.report->groups();
        for (size_t level = groups.size(); level-- > downTo;) {
            placeBand(ctx, groups[level]->footer(), false);
            ctx.open.resize(level);
            dropSavePoints(ctx, level);
        }
    }

    // Prints a sub-report's child report in place. The child context is pushed onto contexts_, so
    // page breaks inside it reprint its open group headers and restore its cursor. Pop removes the
    // context and its save points however walk exits, including when an overflow unwinds to the
    // parent.
    void runChild(Context& parent, SubReport& sub) {
        Context child;
        // The sub-report's box x is taken from the parent report's left edge.
        child.x0 = parent.x0 + sub.box().x;
        prepareContext(child, sub.child());
        contexts_.push_back(&child);
        struct Pop {
            Layouter& self;
            Context& ctx;
            ~Pop() {
                self.dropSavePoints(ctx, 0);
                self.contexts_.pop_back();
            }
        } pop{*this, child};
        walk(child);
    }

    // ---- keep-together ----

    void pushSavePoint(Context& ctx, size_t level) {
        SavePoint point;
        point.id = ++lastSavePoint_;
        point.ctx = &ctx;
        point.level = level;
        point.page = pageCount_;
        point.items = page_.items.size();
        point.printed = printed_ ? printed_->size() : 0;
        point.y = y_;
        point.row = ctx.row;
        point.atTop = y_ == bodyTop_;
        point.moved = ctx.retryLevel == static_cast<int>(level);
        if (point.moved) ctx.retryLevel = -1;
        point.totals.reserve(allCalcs_.size());
        for (DBCalc* calc : allCalcs_) point.totals.push_back(calc->value());
        savePoints_.push_back(std::move(point));
    }

    // Drops ctx's save points at fromLevel or deeper; level 0 drops all of them.
    void dropSavePoints(const Context& ctx, size_t fromLevel) {
        std::erase_if(savePoints_, [&](const SavePoint& p) { return p.ctx == &ctx && p.level >= fromLevel; });
    }

    // Takes the page back to the save point and starts the group again on a new
    // page. Overflows aimed at an outer report's group go on unwinding.
    size_t rollBack(Context& ctx, int id) {
        auto it = std::find_if(savePoints_.begin(), savePoints_.end(),
                               [&](const SavePoint& p) { return p.id == id; });
        // A save point of another context belongs to an outer report's loop; rethrowing lets this
        // child's walk unwind up to it.
        if (it == savePoints_.end() || it->ctx != &ctx) throw KeepTogetherOverflow{id};
        const SavePoint point = *it;
        // Overflows are only offered for save points on the current page, so cutting the current
        // page's items back undoes everything printed since.
        page_.items.resize(point.items);
        if (printed_) printed_->resize(point.printed);
        y_ = point.y;
        for (size_t i = 0; i < allCalcs_.size(); ++i) allCalcs_[i]->setValue(point.totals[i]);
        ctx.open.resize(point.level);
        dropSavePoints(ctx, point.level);
        seek(ctx, point.row);
        // Flags the level, so the save point pushed when it reopens counts as moved.
        ctx.retryLevel = static_cast<int>(point.level);
        // The page is ended without the group's output, and the group starts again on the new
        // page.
        breakPage();
        return point.level;
    }

    // ---- pages ----

    void checkMargins() const {
        // Rejects a page whose top and bottom margins together, or left and right, reach its
        // height or width.
        const PageSetup& p = report_.page();
        if (mm(p.marginTop + p.marginBottom) >= p.pageHeight() || mm(p.marginLeft + p.marginRight) >= p.pageWidth())
            throw ReportError("Report " + report_.name() + ": the page margins leave no room to print (page " +
                              std::to_string(p.pageWidth() / 1000) + " x " + std::to_string(p.pageHeight() / 1000) +
                              " mm)");
    }

    void startPage() {
        const int limit = report_.pageLimit();
        // A limit of 0 or less means no limit. With limit 2, pages 1 and 2 start and the third
        // startPage throws.
        if (limit > 0 && pageCount_ >= limit) throw PageLimitReached{};
        ++pageCount_;
        page_ = Page{};
        // Numbers carry on after pages laid out earlier into the same sink, e.g. an appendix after
        // a 5-page report starts at 6.
        page_.number = pagesBefore_ + pageCount_;
        page_.width = report_.page().pageWidth();
        page_.height = report_.page().pageHeight();
        y_ = mm(report_.page().marginTop);
        Band* footer = report_.pageFooter();
        // The page footer's height is reserved only if the footer is visible now; its beforePrint
        // runs later, in endPage.
        bodyBottom_ = page_.height - mm(report_.page().marginBottom) -
                      (footer && footer->visible() ? footer->heightCoord() : 0);
        if (Band* header = report_.pageHeader()) placeAtPageStart(*contexts_.front(), *header, false);
        pageBodyTop_ = y_;
        // Contexts run outermost first, so reprinted headers stack in nesting order below the page
        // header.
        for (Context* ctx : contexts_) {
            restorePosition(*ctx);
            for (Group* group : ctx->open)
                if (group->reprintHeader()) placeAtPageStart(*ctx, group->header(), true);
        }
        // A second pass, because a reprinted header may have moved another context's cursor.
        for (Context* ctx : contexts_) restorePosition(*ctx);
        // Rows start at bodyTop_; a save point taken here counts as being at the top.
        bodyTop_ = y_;
    }

    void endPage() {
        // The footer is recorded even when hidden, and it sits against the bottom margin wherever
        // y_ has got to.
        if (Band* footer = report_.pageFooter()) {
            footer->runBeforePrint(false);
            record(*contexts_.front(), *footer, false);
            if (footer->visible()) {
                PreparedBand pending = prepare(*contexts_.front(), *footer);
                putOnPage(pending, page_.height - mm(report_.page().marginBottom) - pending.height);
            }
        }
        sink_.addPage(std::move(page_));
        page_ = Page{};
        // Called with the absolute number of the page just finished.
        if (onPage_) onPage_(pagesBefore_ + pageCount_);
    }

    void breakPage() {
        endPage();
        startPage();
    }

    // A keep-together group that started on this page, not at its top, and has
    // not moved yet goes to the next page instead of breaking here.
    void offerKeepTogetherMove() {
        // Save points are kept in the order they were pushed, so the outermost eligible group is
        // the one that moves.
        for (const SavePoint& point : savePoints_)
            if (point.page == pageCount_ && !point.atTop && !point.moved) throw KeepTogetherOverflow{point.id};
    }

    // Room for a part that cannot be split (the part of a band above or below
    // its sub-report).
    void ensureSpace(Coord height, const Band& band) {
        if (y_ + height <= bodyBottom_) return;
        // A part taller than the whole body below the page header could never fit.
        if (height > bodyBottom_ - pageBodyTop_)
            throw ReportError("Band " + band.name() + " needs " + mmText(height) + " but a page has room for " +
                              mmText(bodyBottom_ - pageBodyTop_));
        offerKeepTogetherMove();
        breakPage();
        // Reprinted group headers on the new page may still leave too little room.
        if (y_ + height > bodyBottom_)
            throw ReportError("Band " + band.name() + " needs " + mmText(height) + " but a page has room for " +
                              mmText(bodyBottom_ - y_) + " below its headers");
    }

    // ---- bands ----

    void placeAtPageStart(Context& ctx, Band& band, bool repeat) {
        // Page headers and reprinted group headers cannot break the page they start, so
        // overflowing is an error.
        band.runBeforePrint(repeat);
        record(ctx, band, repeat);
        if (!band.visible()) return;
        PreparedBand pending = prepare(ctx, band);
        if (y_ + pending.height > bodyBottom_)
            throw ReportError("Band " + band.name() + " does not fit at the top of page " +
                              std::to_string(pageCount_));
        putOnPage(pending, y_);
        y_ += pending.height;
    }

    void placeBand(Context& ctx, Band& band, bool repeat) {
        band.runBeforePrint(repeat);
        // Bands are recorded even when hidden.
        record(ctx, band, repeat);
        if (!band.visible()) return;
        if (SubReport* sub = subReportOf(band); sub && sub->visible()) {
            placeWithSubReport(ctx, band, *sub);
            return;
        }
        PreparedBand pending = prepare(ctx, band);
        if (y_ + pending.height > bodyBottom_) {
            // This may throw to move a keep-together group. Otherwise the page breaks only if the
            // band fits a fresh page below the page header; a taller band splits from where it is.
            offerKeepTogetherMove();
            if (pending.height <= bodyBottom_ - pageBodyTop_) breakPage();
        }
        if (y_ + pending.height > bodyBottom_) {
            placeSplit(pending, band);
            return;
        }
        putOnPage(pending, y_);
        y_ += pending.height;
    }

    // A band taller than the room a page has: what fits goes on this page and
    // the rest on the following ones. Text lines move whole; shapes and lines
    // stay on the page where they start.
    void placeSplit(PreparedBand& pending, const Band& band) {
        std::vector<bool> pageNumber(pending.items.size(), false);
        for (size_t index : pending.pageNumberItems) pageNumber[index] = true;
        std::vector<bool> placed(pending.items.size(), false);
        Coord offset = 0;  // the band's own y at the top of the current part
        for (;;) {
            // cut is the band y where this page's room ends, e.g. offset 0 with 40 of room left
            // gives 40.
            const Coord cut = offset + (bodyBottom_ - y_);
            Coord next = cut;
            bool rest = false;
            bool placedHere = false;
            for (size_t i = 0; i < pending.items.size(); ++i) {
                if (placed[i]) continue;
                const auto [top, bottom] = verticalExtent(pending.items[i]);
                // A text fits only if it lies wholly above the cut; any other item only needs to
                // start above it.
                const bool fits = std::holds_alternative<TextItem>(pending.items[i]) ? bottom <= cut : top < cut;
                if (!fits) {
                    rest = true;
                    // next keeps the highest top among the items left, so the next part begins at
                    // that item.
                    next = std::min(next, top);
                    continue;
                }
                DrawItem item = pending.items[i];
                if (pageNumber[i]) std::get<TextItem>(item).text = QString::number(page_.number);
                shiftItem(item, y_ - offset);
                page_.items.push_back(std::move(item));
                placed[i] = true;
                placedHere = true;
            }
            if (!rest) {
                // Adds whatever band height remains after the last part, but never past the body
                // end.
                y_ = std::min(bodyBottom_, y_ + pending.height - offset);
                return;
            }
            // If nothing was placed on an empty page, another break would loop forever.
            if (!placedHere && y_ == bodyTop_) {
                if (bodyBottom_ <= bodyTop_)
                    throw ReportError("Report " + report_.name() +
                                      ": the margins, the page header and the page footer leave no room for band " +
                                      band.name());
                throw ReportError("Band " + band.name() + " holds a text line taller than a page");
            }
            // Example: with 100 of room from offset 0, a text at 90 to 110 waits and next becomes
            // 90; on the new page it prints at y_ with offset 90. If nothing was placed, the
            // offset stays and the page breaks for more room.
            if (placedHere) offset = std::max(offset, next);
            breakPage();
        }
    }

    // The band's elements above the sub-report print where the band starts;
    // the child report follows from the sub-report's top, across pages as it
    // needs; elements below the sub-report follow its end.
    void placeWithSubReport(Context& ctx, Band& band, SubReport& sub) {
        const Coord subTop = sub.box().y;
        const Coord subBottom = sub.box().bottom();
        // Elements whose top is at or below the sub-report's bottom print after the child report;
        // all others except the sub-report print with the band's top.
        auto below = [&](const Element& e) { return &e != &sub && e.box().y >= subBottom; };
        PreparedBand top = prepare(ctx, band, [&](const Element& e) { return &e != &sub && !below(e); }, 0);
        // Room for the top part and the gap down to the sub-report, so the child report starts on
        // the same page as its band.
        ensureSpace(std::max(subTop, top.contentBottom), band);
        const Coord bandTop = y_;
        const int bandPage = pageCount_;
        putOnPage(top, bandTop);
        // The child report starts at the sub-report's top and moves y_ itself, across pages as
        // needed.
        y_ = bandTop + subTop;
        runChild(ctx, sub);
        // Prepared from origin subBottom, so the lower elements sit relative to where the child
        // report ended.
        PreparedBand rest = prepare(ctx, band, below, subBottom);
        // The band's space below the sub-report is kept even if empty, or more if those elements
        // reach further.
        const Coord restHeight = std::max(band.heightCoord() - subBottom, rest.contentBottom);
        ensureSpace(restHeight, band);
        putOnPage(rest, y_);
        y_ += restHeight;
        // While still on the band's first page, y_ must not stay above top-part elements that
        // reach lower than the child report did.
        if (pageCount_ == bandPage) y_ = std::max(y_, bandTop + top.contentBottom);
    }

    void record(const Context& ctx, const Band& band, bool repeat) {
        // With no printedBands list in the options, nothing is recorded.
        if (printed_) printed_->push_back(content_.printed(band, *ctx.pipe, ctx.hasRows, repeat));
    }

    PreparedBand prepare(const Context& ctx, const Band& band, const BandContent::Filter& accept = {},
                         Coord originY = 0) {
        return content_.prepare(band, *ctx.pipe, ctx.hasRows, ctx.x0, accept, originY);
    }

    // Shifts the prepared items down by top and moves them onto the page, leaving pending's items
    // moved-from; page-number texts get this page's number.
    void putOnPage(PreparedBand& pending, Coord top) {
        for (size_t index : pending.pageNumberItems)
            std::get<TextItem>(pending.items[index]).text = QString::number(page_.number);
        for (DrawItem& item : pending.items) {
            shiftItem(item, top);
            page_.items.push_back(std::move(item));
        }
    }

    Report& report_;
    int pagesBefore_;  // pages of the reports laid out before this one into the sink
    PageSink& sink_;
    // Builds band items and printed records; it gets the fixed print time when the options ask for
    // one, else the current time.
    BandContent content_;
    Page page_;
    int pageCount_ = 0;
    Coord y_ = 0;
    Coord pageBodyTop_ = 0;  // below the page header
    Coord bodyTop_ = 0;      // below the page header and the reprinted group headers
    // Lowest y a band may reach: the bottom margin, less the page footer if it is visible.
    Coord bodyBottom_ = 0;
    // Contexts being printed: the main one first, the innermost child last.
    std::vector<Context*> contexts_;
    // Save points of open keep-together groups, in the order they were pushed.
    std::vector<SavePoint> savePoints_;
    std::vector<DBCalc*> allCalcs_;
    int lastSavePoint_ = 0;
    std::function<void(int)> onPage_;
    // Record of printed bands from the options; may be null.
    std::vector<PrintedBand>* printed_;
};

}  // namespace

// Lays out the report, then each appendix report into the same sink, each numbering pages after
// the ones before it. Appendix runs keep no printed-band record and cannot add appendices of their
// own. Returns the total page count.
int layoutReport(Report& report, PageSink& sink, const LayoutOptions& options) {
    int pages = Layouter(report, sink, options).run();
    if (!options.appendix) return pages;
    LayoutOptions appended = options;
    appended.appendix = {};
    appended.printedBands = nullptr;
    for (Report* extra : options.appendix()) pages += Layouter(*extra, sink, appended, pages).run();
    return pages;
}

Document layoutReport(Report& report, const LayoutOptions& options) {
    Document document;
    layoutReport(report, document, options);
    return document;
}

}  // namespace report

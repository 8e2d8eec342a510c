// The report model: elements, bands, groups and reports.
#include <QMetaMethod>
#include <QObject>
#include <QPointer>

#include "report/pipeline.h"
#include "report/report.h"

namespace report {

// Gives each element kind a fixed lowercase name; a value outside the listed enumerators falls
// past the switch and yields "?".
const char* elementKindName(ElementKind kind) {
    switch (kind) {
        case ElementKind::Label: return "label";
        case ElementKind::DBText: return "dbText";
        case ElementKind::DBCalc: return "dbCalc";
        case ElementKind::SystemVariable: return "systemVariable";
        case ElementKind::Shape: return "shape";
        case ElementKind::Line: return "line";
        case ElementKind::SubReport: return "subReport";
        case ElementKind::BarChart: return "barChart";
    }
    return "?";
}

// Gives each band kind a fixed name for messages such as createBand's errors; a value outside the
// enumeration yields "?".
const char* bandKindName(BandKind kind) {
    switch (kind) {
        case BandKind::PageHeader: return "pageHeader";
        case BandKind::PageFooter: return "pageFooter";
        case BandKind::Detail: return "detail";
        case BandKind::Summary: return "summary";
        case BandKind::GroupHeader: return "groupHeader";
        case BandKind::GroupFooter: return "groupFooter";
    }
    return "?";
}

// An element not yet adopted by a band, or whose band has no report, measures in millimetres;
// otherwise it follows its report's units.
Units Element::units() const {
    return band_ && band_->report() ? band_->report()->units() : Units::Millimetres;
}

// Each of the four values is converted from the current units into internal coordinates, so
// geometry set before the element is adopted is read as millimetres whatever units the report
// later uses.
void Element::setGeometry(double left, double top, double width, double height) {
    const Units u = units();
    box_ = Rect{toCoord(left, u), toCoord(top, u), toCoord(width, u), toCoord(height, u)};
}

// Every sub-report owns a child report named after it with ".child" appended, so "totals" owns
// "totals.child"; the child gets its parent only when a band adopts the sub-report.
SubReport::SubReport(std::string name)
    : Element(ElementKind::SubReport, name), child_(std::make_unique<Report>(name + ".child")) {}

SubReport::~SubReport() = default;

// Height is stored in internal coordinates and converted on each read, in millimetres when the
// band has no report.
double Band::height() const { return fromCoord(height_, report_ ? report_->units() : Units::Millimetres); }

void Band::setHeight(double height) {
    height_ = toCoord(height, report_ ? report_->units() : Units::Millimetres);
}

// Takes ownership and sets the element's back pointer to this band; for a sub-report it also makes
// this band's report the child's parent, which createBand later uses to refuse page bands in the
// child. The element must not be null.
void Band::adopt(std::unique_ptr<Element> element) {
    element->band_ = this;
    if (auto* sub = dynamic_cast<SubReport*>(element.get())) sub->child().parent_ = report_;
    elements_.push_back(std::move(element));
}

// Scans the owner's meta-object for a void method with this name taking nothing or one Band
// pointer, under either spelling of the type; the first match in method order is bound and
// replaces any earlier hook. A null owner or no match throws.
void Band::bindBeforePrint(QObject* owner, const char* methodName) {
    if (!owner) throw ReportError("Band " + name_ + ": no object to bind " + methodName + " to");
    const QMetaObject* meta = owner->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != methodName || method.returnType() != QMetaType::Void) continue;
        const int arity = method.parameterCount();
        if (arity > 1) continue;
        if (arity == 1 && method.parameterTypeName(0) != "report::Band*" &&
            method.parameterTypeName(0) != "Band*")
            continue;
        const int index = i;
        const std::string boundName = methodName;
        // Holding a QPointer lets the hook notice a destroyed owner at print time and throw
        // instead of calling into freed memory.
        beforePrint_ = [target = QPointer<QObject>(owner), index, arity, boundName](Band& band) {
            if (!target)
                throw ReportError("Band " + band.name() + ": the object of " + boundName + " no longer exists");
            Band* sender = &band;
            // In Qt's argument array, slot 0 is for the return value, which a void method does not
            // use, and slot 1 points to the Band pointer; a method without parameters gets no
            // second argument.
            void* args[] = {nullptr, &sender};
            if (arity == 0) args[1] = nullptr;
            QMetaObject::metacall(target.data(), QMetaObject::InvokeMetaMethod, index, args);
        };
        return;
    }
    throw ReportError("Band " + name_ + ": " + meta->className() + " has no method " + methodName +
                      "() or " + methodName + "(report::Band*)");
}

// Does nothing without a bound hook. The repeat flag is visible to the hook only during this call:
// the Reset guard sets it back to false on return and also when the hook throws.
void Band::runBeforePrint(bool repeat) {
    if (!beforePrint_) return;
    repeat_ = repeat;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{repeat_};
    beforePrint_(*this);
}

// Header and footer are built from name_ because name has already been moved from, so group
// "customer" yields "customer.header" and "customer.footer"; this needs name_ declared before both
// bands.
Group::Group(std::string name, std::string breakField, Report* report)
    : name_(std::move(name)),
      breakField_(std::move(breakField)),
      header_(BandKind::GroupHeader, name_ + ".header", report, this),
      footer_(BandKind::GroupFooter, name_ + ".footer", report, this) {}

// In landscape the paper's height becomes the page width, so 210 by 297 mm paper gives a page 297
// mm wide; the sizes reach mm as millimetres.
Coord PageSetup::pageWidth() const {
    return mm(orientation == Orientation::Landscape ? paperHeight : paperWidth);
}

Coord PageSetup::pageHeight() const {
    return mm(orientation == Orientation::Landscape ? paperWidth : paperHeight);
}

Report::Report(std::string name) : name_(std::move(name)) {}
Report::~Report() = default;

// Sets the pipeline for this report only, without the name check that bindPipeline does and
// without reaching child reports.
void Report::setPipeline(DataPipeline* pipeline) { pipeline_ = pipeline; }

// Binds the pipeline here when its name matches this report's pipeline name, then recurses into
// every sub-report in every band; the result counts matching reports in the whole tree and is 0
// when none match.
int Report::bindPipeline(DataPipeline& pipeline) {
    int bound = 0;
    if (pipelineName_ == pipeline.name()) {
        pipeline_ = &pipeline;
        ++bound;
    }
    for (Band* b : bands())
        for (const auto& element : b->elements())
            if (auto* sub = dynamic_cast<SubReport*>(element.get()))
                bound += sub->child().bindPipeline(pipeline);
    return bound;
}

// A report holds at most one band of each page-level kind, and group bands exist only through
// addGroup. A second band of the same kind throws instead of replacing the first, and a report
// with a parent cannot have a page header or footer.
Band& Report::createBand(BandKind kind, std::string name) {
    std::unique_ptr<Band>* slot = nullptr;
    switch (kind) {
        case BandKind::PageHeader: slot = &pageHeader_; break;
        case BandKind::PageFooter: slot = &pageFooter_; break;
        case BandKind::Detail: slot = &detail_; break;
        case BandKind::Summary: slot = &summary_; break;
        case BandKind::GroupHeader:
        case BandKind::GroupFooter:
            throw ReportError("Report " + name_ + ": group bands come with their group");
    }
    if (*slot) throw ReportError("Report " + name_ + " already has a " + bandKindName(kind) + " band");
    if (parent_ && (kind == BandKind::PageHeader || kind == BandKind::PageFooter))
        throw ReportError("Child report " + name_ + " cannot have a " + bandKindName(kind) + " band");
    *slot = std::make_unique<Band>(kind, std::move(name), this);
    return **slot;
}

// Group names are not checked for duplicates; group() returns the first one added.
Group& Report::addGroup(std::string name, std::string breakField) {
    groups_.push_back(std::make_unique<Group>(std::move(name), std::move(breakField), this));
    return *groups_.back();
}

// Lists bands in nesting order: page header, group headers outer to inner, detail, group footers
// inner to outer, summary, page footer. Groups A then B give A.header, B.header, detail, B.footer,
// A.footer. The list is rebuilt on each call.
std::vector<Band*> Report::bands() const {
    std::vector<Band*> out;
    if (pageHeader_) out.push_back(pageHeader_.get());
    for (const auto& g : groups_) out.push_back(&g->header());
    if (detail_) out.push_back(detail_.get());
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) out.push_back(&(*it)->footer());
    if (summary_) out.push_back(summary_.get());
    if (pageFooter_) out.push_back(pageFooter_.get());
    return out;
}

// Depth-first search in band order that enters a sub-report's child as soon as it is met, so the
// first match anywhere wins; null when nothing matches.
Element* Report::element(const std::string& name) const {
    for (Band* b : bands())
        for (const auto& element : b->elements()) {
            if (element->name() == name) return element.get();
            if (auto* sub = dynamic_cast<SubReport*>(element.get()))
                if (Element* found = sub->child().element(name)) return found;
        }
    return nullptr;
}

// Compares each band's own name before searching child reports of the sub-reports it holds, so a
// band here wins over a same-named band deeper in that band's children.
Band* Report::band(const std::string& name) const {
    for (Band* b : bands()) {
        if (b->name() == name) return b;
        for (const auto& element : b->elements())
            if (auto* sub = dynamic_cast<SubReport*>(element.get()))
                if (Band* found = sub->child().band(name)) return found;
    }
    return nullptr;
}

// This report's own groups are all checked before any child report is searched.
Group* Report::group(const std::string& name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    for (Band* b : bands())
        for (const auto& element : b->elements())
            if (auto* sub = dynamic_cast<SubReport*>(element.get()))
                if (Group* found = sub->child().group(name)) return found;
    return nullptr;
}

}  // namespace report

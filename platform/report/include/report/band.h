#pragma once
// Bands and groups. A band holds elements and prints as a horizontal strip;
// its before-print handler may hide it, change its height, or change elements
// for this and later prints.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/element.h"

class QObject;

namespace report {

enum class BandKind { PageHeader, PageFooter, Detail, Summary, GroupHeader, GroupFooter };

const char* bandKindName(BandKind kind);

class Band {
public:
    using Handler = std::function<void(Band&)>;

    Band(BandKind kind, std::string name, Report* report, Group* group = nullptr)
        : kind_(kind), name_(std::move(name)), report_(report), group_(group) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Report* report() const { return report_; }
    Group* group() const { return group_; }  // header and footer bands only

    // Height in the report's units; the band grows beyond it with stretching
    // texts and sub-reports.
    double height() const;
    void setHeight(double height);
    Coord heightCoord() const { return height_; }
    void setHeightCoord(Coord height) { height_ = height; }

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    template <class T>
    T& add(std::unique_ptr<T> element) {
        T& ref = *element;
        adopt(std::move(element));
        return ref;
    }
    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

    // Called before each print of the band, repeats of a group header included.
    void setBeforePrint(Handler handler) { beforePrint_ = std::move(handler); }
    // Binds the before-print event to a slot or invokable of owner, found by
    // name through the meta-object system: "name()" or "name(report::Band*)".
    // Raises ReportError when owner has no such method.
    void bindBeforePrint(QObject* owner, const char* methodName);
    bool hasBeforePrint() const { return static_cast<bool>(beforePrint_); }
    void runBeforePrint(bool repeat);

    // True while the handler runs for a group header reprinted at the top of a
    // following page (the group goes on there), false for its first print.
    bool isRepeat() const { return repeat_; }

private:
    void adopt(std::unique_ptr<Element> element);

    BandKind kind_;
    std::string name_;
    Report* report_;
    Group* group_;
    Coord height_ = 0;
    bool visible_ = true;
    bool repeat_ = false;
    std::vector<std::unique_ptr<Element>> elements_;
    Handler beforePrint_;
};

// Rows with the same value of the break field form one group. Keep-together
// moves a group that would start a new page to the next page once; the header
// can be reprinted at the top of every following page the group continues on.
class Group {
public:
    Group(std::string name, std::string breakField, Report* report);

    const std::string& name() const { return name_; }
    const std::string& breakField() const { return breakField_; }
    void setBreakField(std::string field) { breakField_ = std::move(field); }
    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool on) { keepTogether_ = on; }
    bool reprintHeader() const { return reprintHeader_; }
    void setReprintHeader(bool on) { reprintHeader_ = on; }

    Band& header() { return header_; }
    Band& footer() { return footer_; }
    const Band& header() const { return header_; }
    const Band& footer() const { return footer_; }

private:
    std::string name_;
    std::string breakField_;
    bool keepTogether_ = false;
    bool reprintHeader_ = false;
    Band header_;
    Band footer_;
};

}  // namespace report

#pragma once
// Printable elements of a band. Positions and sizes are kept in micrometres and
// read and written in the owning report's units; fonts by family, size, style.
#include <QColor>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "report/units.h"

namespace report {

class Band;
class Group;
class Report;

enum class ElementKind { Label, DBText, DBCalc, SystemVariable, Shape, Line, SubReport, BarChart };
enum class TextAlign { Left, Center, Right };

const char* elementKindName(ElementKind kind);

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct Rect {
    Coord x = 0, y = 0, width = 0, height = 0;
    Coord right() const { return x + width; }
    Coord bottom() const { return y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Element {
public:
    Element(ElementKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    ElementKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Band* band() const { return band_; }
    Units units() const;  // the owning report's units (millimetres when detached)

    // Position in the band and size, in the report's units.
    void setGeometry(double left, double top, double width, double height);
    double left() const { return fromCoord(box_.x, units()); }
    double top() const { return fromCoord(box_.y, units()); }
    double width() const { return fromCoord(box_.width, units()); }
    double height() const { return fromCoord(box_.height, units()); }
    const Rect& box() const { return box_; }
    void setBox(const Rect& box) { box_ = box; }

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

private:
    friend class Band;
    ElementKind kind_;
    std::string name_;
    Band* band_ = nullptr;
    Rect box_;
    bool visible_ = true;
};

// Elements that print text share font and alignment.
class TextElement : public Element {
public:
    using Element::Element;
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font) { font_ = font; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign alignment) { alignment_ = alignment; }

private:
    FontSpec font_;
    TextAlign alignment_ = TextAlign::Left;
};

class Label : public TextElement {
public:
    explicit Label(std::string name) : TextElement(ElementKind::Label, std::move(name)) {}
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

private:
    QString caption_;
};

// A field of the report's pipeline, shown through a display format (numbers
// through rtl::formatFloat, dates through rtl::formatDateTime). A null value
// prints as an empty text. With stretch on, the text wraps at words over as many
// lines as it needs: the elements below it move down and the band grows with
// it. maxLines (0: no limit) caps a stretching text; a longer one is cut after
// that many lines and its last line ends in an ellipsis, so a page header
// whose list is fed from data still fits a page (the report that fills it
// should fit its text itself and say what it left out).
class DBText : public TextElement {
public:
    explicit DBText(std::string name) : TextElement(ElementKind::DBText, std::move(name)) {}
    const std::string& field() const { return field_; }
    void setField(std::string field) { field_ = std::move(field); }
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format) { displayFormat_ = std::move(format); }
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }
    int maxLines() const { return maxLines_; }
    void setMaxLines(int lines) { maxLines_ = lines; }

private:
    std::string field_;
    std::string displayFormat_;
    bool stretch_ = false;
    int maxLines_ = 0;
};

// A total over the rows the report walks; starts again at zero when its reset
// group breaks (never when it has none). Sum adds the field up.
// LastWhereNonZero keeps the field's value on the last row whose condition
// field is not zero (0 while there is none): a footer value that must skip the
// trailing rows of a scope that carry no weight.
enum class CalcKind { Sum, LastWhereNonZero };

class DBCalc : public TextElement {
public:
    explicit DBCalc(std::string name) : TextElement(ElementKind::DBCalc, std::move(name)) {}
    const std::string& field() const { return field_; }
    void setField(std::string field) { field_ = std::move(field); }
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format) { displayFormat_ = std::move(format); }
    Group* resetGroup() const { return resetGroup_; }
    void setResetGroup(Group* group) { resetGroup_ = group; }
    CalcKind calcKind() const { return calcKind_; }
    void setCalcKind(CalcKind kind) { calcKind_ = kind; }
    const std::string& conditionField() const { return conditionField_; }
    void setConditionField(std::string field) { conditionField_ = std::move(field); }

    double value() const { return value_; }
    void setValue(double value) { value_ = value; }

private:
    std::string field_;
    std::string displayFormat_;
    Group* resetGroup_ = nullptr;
    CalcKind calcKind_ = CalcKind::Sum;
    std::string conditionField_;
    double value_ = 0.0;
};

enum class SystemVariableKind { PrintDateTime, PageNumber };

class SystemVariable : public TextElement {
public:
    explicit SystemVariable(std::string name)
        : TextElement(ElementKind::SystemVariable, std::move(name)) {}
    SystemVariableKind variable() const { return variable_; }
    void setVariable(SystemVariableKind variable) { variable_ = variable; }
    // Date format for the print date and time ("dd/mm/yyyy hh:mm"); empty gives
    // the date and time in the library's settings.
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format) { displayFormat_ = std::move(format); }

private:
    SystemVariableKind variable_ = SystemVariableKind::PageNumber;
    std::string displayFormat_;
};

// A filled rectangle; with the outline off (the usual case) only the fill shows.
class Shape : public Element {
public:
    explicit Shape(std::string name) : Element(ElementKind::Shape, std::move(name)) {}
    QColor fill() const { return fill_; }
    void setFill(QColor fill) { fill_ = fill; }
    bool outline() const { return outline_; }
    void setOutline(bool outline) { outline_ = outline; }
    // Reaches from its top down to the band's bottom whatever height the band
    // has when it prints (a background under a band a handler resizes).
    bool parentHeight() const { return parentHeight_; }
    void setParentHeight(bool on) { parentHeight_ = on; }

private:
    QColor fill_ = Qt::white;
    bool outline_ = false;
    bool parentHeight_ = false;
};

// A horizontal line along the top of its box or a vertical one along its left.
class Line : public Element {
public:
    enum class Orientation { Horizontal, Vertical };
    explicit Line(std::string name) : Element(ElementKind::Line, std::move(name)) {}
    double weight() const { return weight_; }  // points
    void setWeight(double points) { weight_ = points; }
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation) { orientation_ = orientation; }

private:
    double weight_ = 0.75;
    Orientation orientation_ = Orientation::Horizontal;
};

// One series of a bar chart: a numeric field of the rows, drawn as bars (in
// negativeFill below zero, when given: shortfalls stand out) or as markers,
// a short thick line across the category (a target over the bars).
struct ChartSeries {
    enum class Style { Bar, Marker };
    std::string field;
    QString caption;  // in the legend
    QColor fill;
    std::optional<QColor> negativeFill;
    QString negativeCaption;  // in the legend beside the negative fill; none when empty
    Style style = Style::Bar;
};

// A horizontal bar chart over all rows of its report's pipeline, drawn when
// its band prints: one category per row, named by categoryField, top to
// bottom in row order; the bar series of a category side by side; a value
// axis from the data's range (zero included) with gridlines and labels in
// valueFormat; the title above, the axis captions and the legend below. It
// draws with lines, rectangles and texts in its font, so every device shows
// the same vector drawing. Null values count as zero.
class BarChart : public TextElement {
public:
    explicit BarChart(std::string name) : TextElement(ElementKind::BarChart, std::move(name)) {}
    QString title, categoryCaption, valueCaption;
    std::string categoryField;
    std::string valueFormat;  // "#,0.000"; empty: the library's number text
    std::vector<ChartSeries> series;
};

// A child report printed inside its band: each time the band prints, the child
// walks all rows of its own pipeline, with its own groups, and the band grows
// with it across pages.
class SubReport : public Element {
public:
    explicit SubReport(std::string name);
    ~SubReport() override;
    Report& child() { return *child_; }
    const Report& child() const { return *child_; }

private:
    std::unique_ptr<Report> child_;
};

}  // namespace report

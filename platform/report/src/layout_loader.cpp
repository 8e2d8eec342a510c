/*
 * Builds a Report from a JSON layout and throws a LayoutError at the first problem, naming the
 * source and a slash-separated path. A Loader goes top-down: page and output settings first, then
 * the body of groups, bands and elements, recursing into each sub-report's child body. Unknown
 * keys fail, and every name must be unique across the whole layout, child reports included.
 * Lengths are read in the layout units, and a body's font is the default for text elements inside
 * that body only.
 */
#include "report/layout_loader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <initializer_list>
#include <set>

namespace report {

namespace {

// More lines than any page holds.
constexpr int kMaxTextLines = 1000;
// Series one chart may draw: more would not be told apart on paper.
constexpr qsizetype kMaxChartSeries = 8;

class Loader {
public:
    explicit Loader(QString source) : source_(std::move(source)) {}

    // The order matters: units are set before any length is read, and the page and output before
    // the body, because sub-reports copy the parent's page and output.
    std::unique_ptr<Report> load(const QByteArray& json) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            fail("", "bad JSON at offset " + std::to_string(parseError.offset) + ": " +
                         parseError.errorString().toStdString());
        if (!document.isObject()) fail("", "the layout is not a JSON object");
        const QJsonObject root = document.object();
        allowKeys(root, "",
                  {"report", "units", "layoutUnits", "page", "output", "pageLimit", "pipeline", "font",
                   "pageHeader", "groups", "detail", "summary", "pageFooter"});
        // The report's name is claimed first, so no group, band or element can reuse it.
        auto report = std::make_unique<Report>(requireString(root, "report", ""));
        const std::string path = report->name();
        claimName(report->name(), path);
        report->setUnits(parseUnits(root, "units", path, Units::Millimetres));
        // Defaults to the report's units; every length uses it, e.g. units mm with layoutUnits
        // inches reads an x of 1 as one inch.
        layoutUnits_ = parseUnits(root, "layoutUnits", path, report->units());
        loadPage(root, *report, path);
        loadOutput(root, *report, path);
        // A fractional limit is truncated; the layout engine treats 0 as no limit.
        if (root.contains("pageLimit")) report->setPageLimit(static_cast<int>(number(root, "pageLimit", path)));
        loadBody(root, *report, path, false);
        return report;
    }

private:
    // Every error passes through here as "Layout <source>, <path>: <message>"; with an empty path
    // the comma part is left out.
    [[noreturn]] void fail(const std::string& path, const std::string& message) const {
        throw LayoutError("Layout " + source_.toStdString() + (path.empty() ? "" : ", " + path) + ": " +
                          message);
    }

    // Fails on the first key of object that is not in keys; listed keys that are absent are fine.
    void allowKeys(const QJsonObject& object, const std::string& path,
                   std::initializer_list<const char*> keys) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* key : keys) known = known || it.key() == QLatin1String(key);
            if (!known) fail(path, "unknown key \"" + it.key().toStdString() + "\"");
        }
    }

    // names_ spans the whole load, so names in a child report clash with the parent's too.
    void claimName(const std::string& name, const std::string& path) {
        if (name.empty()) fail(path, "empty name");
        if (!names_.insert(name).second) fail(path, "duplicate name \"" + name + "\"");
    }

    std::string requireString(const QJsonObject& object, const char* key, const std::string& path) const {
        if (!object.contains(key)) fail(path, std::string("missing \"") + key + "\"");
        return string(object, key, path);
    }

    // An absent key gives fallback. A key present as null, or as anything but a text, fails, since
    // only an absent key reads as undefined.
    std::string string(const QJsonObject& object, const char* key, const std::string& path,
                       const std::string& fallback = {}) const {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) return fallback;
        if (!value.isString()) fail(path, std::string("\"") + key + "\" must be a text");
        return value.toString().toStdString();
    }

    // Fractions are allowed and negatives fail for every number read here; zero passes, which is
    // why font size checks it again.
    double number(const QJsonObject& object, const char* key, const std::string& path, double fallback = 0) const {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) return fallback;
        if (!value.isDouble()) fail(path, std::string("\"") + key + "\" must be a number");
        if (value.toDouble() < 0) fail(path, std::string("\"") + key + "\" must not be negative");
        return value.toDouble();
    }

    bool flag(const QJsonObject& object, const char* key, const std::string& path, bool fallback) const {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) return fallback;
        if (!value.isBool()) fail(path, std::string("\"") + key + "\" must be true or false");
        return value.toBool();
    }

    // A missing key is undefined rather than an object, so it fails; callers with an optional
    // object check contains first.
    QJsonObject object(const QJsonObject& parent, const char* key, const std::string& path) const {
        const QJsonValue value = parent.value(key);
        if (!value.isObject()) fail(path, std::string("\"") + key + "\" must be an object");
        return value.toObject();
    }

    // Maps a text onto one of options, or fallback when the key is absent. The error lists every
    // allowed text, e.g. orientation "upright" gives: is "upright", not one of portrait,
    // landscape.
    template <class Enum>
    Enum choice(const QJsonObject& object, const char* key, const std::string& path, Enum fallback,
                std::initializer_list<std::pair<const char*, Enum>> options) const {
        if (!object.contains(key)) return fallback;
        const std::string value = string(object, key, path);
        std::string known;
        for (const auto& [text, option] : options) {
            if (value == text) return option;
            known += (known.empty() ? "" : ", ") + std::string(text);
        }
        fail(path, std::string("\"") + key + "\" is \"" + value + "\", not one of " + known);
    }

    Units parseUnits(const QJsonObject& object, const char* key, const std::string& path, Units fallback) const {
        return choice(object, key, path, fallback, {std::pair{"mm", Units::Millimetres}, std::pair{"inches", Units::Inches}});
    }

    // Converted with layoutUnits_, not the report's units; a missing key gives 0.
    Coord length(const QJsonObject& object, const char* key, const std::string& path) const {
        return toCoord(number(object, key, path), layoutUnits_);
    }

    // The paper is A4, Letter or an array of two positive numbers in mm. An array entry that is
    // not a number reads as 0 and fails.
    void loadPage(const QJsonObject& root, Report& report, const std::string& path) {
        if (!root.contains("page")) return;
        const std::string where = path + "/page";
        const QJsonObject page = object(root, "page", path);
        allowKeys(page, where, {"paper", "orientation", "margins"});
        PageSetup& setup = report.page();
        const QJsonValue paper = page.value("paper");
        if (paper.isString()) {
            if (paper.toString() == QLatin1String("A4")) {
                setup.paperWidth = 210;
                setup.paperHeight = 297;
            } else if (paper.toString() == QLatin1String("Letter")) {
                setup.paperWidth = 215.9;
                setup.paperHeight = 279.4;
            } else {
                fail(where, "unknown paper \"" + paper.toString().toStdString() + "\"");
            }
        } else if (paper.isArray() && paper.toArray().size() == 2 && paper.toArray()[0].toDouble() > 0 &&
                   paper.toArray()[1].toDouble() > 0) {
            setup.paperWidth = paper.toArray()[0].toDouble();
            setup.paperHeight = paper.toArray()[1].toDouble();
        } else if (!paper.isUndefined()) {
            fail(where, "\"paper\" must be \"A4\", \"Letter\" or [width, height] in mm");
        }
        setup.orientation = choice(page, "orientation", where, Orientation::Portrait,
                                   {std::pair{"portrait", Orientation::Portrait},
                                    std::pair{"landscape", Orientation::Landscape}});
        const QJsonValue margins = page.value("margins");
        // A single number sets all four margins; an object changes only the sides it names and
        // keeps the others.
        if (margins.isDouble()) {
            const double m = number(page, "margins", where);
            setup.marginTop = setup.marginBottom = setup.marginLeft = setup.marginRight = m;
        } else if (margins.isObject()) {
            const QJsonObject m = margins.toObject();
            allowKeys(m, where + "/margins", {"top", "bottom", "left", "right"});
            setup.marginTop = number(m, "top", where, setup.marginTop);
            setup.marginBottom = number(m, "bottom", where, setup.marginBottom);
            setup.marginLeft = number(m, "left", where, setup.marginLeft);
            setup.marginRight = number(m, "right", where, setup.marginRight);
        } else if (!margins.isUndefined()) {
            fail(where, "\"margins\" must be a number or an object");
        }
    }

    // Each setting defaults to the report's current value, so absent keys keep it. The device is
    // checked after reading, so even an unchanged default must be screen, printer or PDF file.
    void loadOutput(const QJsonObject& root, Report& report, const std::string& path) {
        if (!root.contains("output")) return;
        const std::string where = path + "/output";
        const QJsonObject out = object(root, "output", path);
        allowKeys(out, where,
                  {"device", "fileFormat", "printToFile", "printToArchive", "archiveFile", "textFile",
                   "printDialog", "thumbnails", "outline", "pdf", "spreadsheet"});
        OutputSettings& settings = report.output();
        settings.deviceType = string(out, "device", where, settings.deviceType);
        if (settings.deviceType != kScreenDevice && settings.deviceType != kPrinterDevice &&
            settings.deviceType != kPdfFileDevice)
            fail(where, "unknown device \"" + settings.deviceType + "\"");
        settings.defaultFileFormat = string(out, "fileFormat", where, settings.defaultFileFormat);
        settings.allowPrintToFile = flag(out, "printToFile", where, settings.allowPrintToFile);
        settings.allowPrintToArchive = flag(out, "printToArchive", where, settings.allowPrintToArchive);
        settings.archiveFileName = string(out, "archiveFile", where, settings.archiveFileName);
        settings.textFileName = string(out, "textFile", where, settings.textFileName);
        settings.showPrintDialog = flag(out, "printDialog", where, settings.showPrintDialog);
        settings.thumbnails = flag(out, "thumbnails", where, settings.thumbnails);
        settings.outline = flag(out, "outline", where, settings.outline);
        if (out.contains("pdf")) {
            const QJsonObject pdf = object(out, "pdf", where);
            allowKeys(pdf, where + "/pdf", {"embedFontSubsets", "encrypt", "imageCompression"});
            // The pdf block may only confirm subset embedding and no encryption; asking for
            // anything else fails instead of being ignored.
            if (!flag(pdf, "embedFontSubsets", where + "/pdf", true))
                fail(where + "/pdf", "fonts are always embedded as subsets");
            if (flag(pdf, "encrypt", where + "/pdf", false)) fail(where + "/pdf", "encryption is not supported");
            // A fractional compression is truncated.
            settings.pdfImageCompression =
                static_cast<int>(number(pdf, "imageCompression", where + "/pdf", settings.pdfImageCompression));
        }
        if (out.contains("spreadsheet")) {
            const QJsonObject sheet = object(out, "spreadsheet", where);
            const std::string sheetPath = where + "/spreadsheet";
            allowKeys(sheet, sheetPath, {"bands", "components"});
            settings.spreadsheetBands =
                texts(sheet, "bands", sheetPath,
                      {"pageHeader", "groupHeader", "detail", "groupFooter", "summary", "pageFooter"});
            settings.spreadsheetComponents =
                texts(sheet, "components", sheetPath,
                      {"texts", "images", "richTexts", "barCodes", "tables", "others"});
        }
    }

    // Reads a list whose entries must each be one of allowed. An entry that is not a text reads as
    // empty and fails as unknown; duplicates are kept.
    std::vector<std::string> texts(const QJsonObject& parent, const char* key, const std::string& path,
                                   std::initializer_list<const char*> allowed) const {
        std::vector<std::string> out;
        const QJsonValue value = parent.value(key);
        if (value.isUndefined()) return out;
        if (!value.isArray()) fail(path, std::string("\"") + key + "\" must be a list");
        for (const QJsonValue& item : value.toArray()) {
            const std::string text = item.toString().toStdString();
            bool known = false;
            for (const char* option : allowed) known = known || text == option;
            if (!known) fail(path, std::string("\"") + key + "\" holds unknown \"" + text + "\"");
            out.push_back(text);
        }
        return out;
    }

    // Pipeline, groups and bands of a report or a child report.
    void loadBody(const QJsonObject& root, Report& report, const std::string& path, bool child) {
        report.setPipelineName(string(root, "pipeline", path));
        // Restored at the end, so this body's font does not carry over to the parent elements read
        // after it.
        const FontSpec savedFont = defaultFont_;
        if (root.contains("font")) defaultFont_ = font(object(root, "font", path), path + "/font", defaultFont_);
        // Groups exist before any element so totals can name their reset group.
        std::vector<std::pair<Group*, QJsonObject>> groups;
        if (root.contains("groups")) {
            const QJsonValue list = root.value("groups");
            if (!list.isArray()) fail(path, "\"groups\" must be a list");
            for (const QJsonValue& value : list.toArray()) {
                if (!value.isObject()) fail(path, "a group must be an object");
                const QJsonObject g = value.toObject();
                // The name's own path is not known yet, so a missing name is reported under
                // groups.
                const std::string name = requireString(g, "name", path + "/groups");
                const std::string where = path + "/" + name;
                allowKeys(g, where, {"name", "breakField", "keepTogether", "reprintHeader", "header", "footer"});
                claimName(name, where);
                Group& group = report.addGroup(name, requireString(g, "breakField", where));
                group.setKeepTogether(flag(g, "keepTogether", where, false));
                group.setReprintHeader(flag(g, "reprintHeader", where, false));
                groups.emplace_back(&group, g);
            }
        }
        // Only the main report takes a page header and footer; a child body also rejects those
        // keys.
        if (!child && root.contains("pageHeader"))
            loadBand(object(root, "pageHeader", path), report.createBand(BandKind::PageHeader, ""), path);
        // Group bands load once every group exists, so a total in any of them can name any group
        // of the report as its reset group.
        for (auto& [group, g] : groups) {
            const std::string where = path + "/" + group->name();
            if (g.contains("header")) loadBand(object(g, "header", where), group->header(), path);
            if (g.contains("footer")) loadBand(object(g, "footer", where), group->footer(), path);
        }
        if (root.contains("detail"))
            loadBand(object(root, "detail", path), report.createBand(BandKind::Detail, ""), path);
        if (root.contains("summary"))
            loadBand(object(root, "summary", path), report.createBand(BandKind::Summary, ""), path);
        if (!child && root.contains("pageFooter"))
            loadBand(object(root, "pageFooter", path), report.createBand(BandKind::PageFooter, ""), path);
        defaultFont_ = savedFont;
    }

    void loadBand(const QJsonObject& b, Band& band, const std::string& parentPath) {
        // Until the band has a name, a missing name is reported under the band kind.
        const std::string name = requireString(b, "name", parentPath + "/" + bandKindName(band.kind()));
        const std::string path = parentPath + "/" + name;
        allowKeys(b, path, {"name", "height", "visible", "elements"});
        claimName(name, path);
        band.setName(name);
        // A missing height gives a band of height 0.
        band.setHeightCoord(length(b, "height", path));
        band.setVisible(flag(b, "visible", path, true));
        if (!b.contains("elements")) return;
        const QJsonValue list = b.value("elements");
        if (!list.isArray()) fail(path, "\"elements\" must be a list");
        for (const QJsonValue& value : list.toArray()) {
            if (!value.isObject()) fail(path, "an element must be an object");
            loadElement(value.toObject(), band, path);
        }
    }

    // Each kind fixes its own allowed keys and properties. After the kind branches, each element
    // gets its box and visibility, and text elements also get a font and an alignment.
    void loadElement(const QJsonObject& e, Band& band, const std::string& bandPath) {
        const std::string name = requireString(e, "name", bandPath);
        const std::string path = bandPath + "/" + name;
        const std::string kind = requireString(e, "kind", path);
        // The name is claimed only after the kind is read, so a missing kind is reported before a
        // duplicate name.
        claimName(name, path);
        Element* element = nullptr;
        if (kind == "label") {
            allowKeys(e, path, {"kind", "name", "x", "y", "width", "height", "visible", "font", "align", "caption"});
            auto& label = band.add(std::make_unique<Label>(name));
            label.setCaption(QString::fromStdString(string(e, "caption", path)));
            element = &label;
        } else if (kind == "dbText") {
            allowKeys(e, path, {"kind", "name", "x", "y", "width", "height", "visible", "font", "align", "field",
                                "format", "stretch", "maxLines"});
            auto& text = band.add(std::make_unique<DBText>(name));
            text.setField(requireString(e, "field", path));
            text.setDisplayFormat(string(e, "format", path));
            text.setStretch(flag(e, "stretch", path, false));
            // The checks run in this order: a non-negative number, stretch switched on, then a
            // whole number from 1 to kMaxTextLines. So 2.5 with stretch on fails the whole-number
            // rule.
            if (e.contains("maxLines")) {
                const double lines = number(e, "maxLines", path);
                if (!text.stretch()) fail(path, "\"maxLines\" belongs to a stretching text");
                if (lines < 1 || lines > kMaxTextLines || lines != std::floor(lines))
                    fail(path, "\"maxLines\" must be a whole number from 1 to " + std::to_string(kMaxTextLines));
                text.setMaxLines(static_cast<int>(lines));
            }
            element = &text;
        } else if (kind == "dbCalc") {
            allowKeys(e, path, {"kind", "name", "x", "y", "width", "height", "visible", "font", "align", "field",
                                "format", "resetGroup", "calc", "conditionField"});
            auto& calc = band.add(std::make_unique<DBCalc>(name));
            calc.setField(requireString(e, "field", path));
            calc.setCalcKind(choice(e, "calc", path, CalcKind::Sum,
                                    {std::pair{"sum", CalcKind::Sum},
                                     std::pair{"lastWhereNonZero", CalcKind::LastWhereNonZero}}));
            // conditionField is required for lastWhereNonZero and rejected for any other calc.
            if (calc.calcKind() == CalcKind::LastWhereNonZero)
                calc.setConditionField(requireString(e, "conditionField", path));
            else if (e.contains("conditionField"))
                fail(path, "\"conditionField\" belongs to \"calc\": \"lastWhereNonZero\"");
            calc.setDisplayFormat(string(e, "format", path));
            if (e.contains("resetGroup")) {
                const std::string groupName = string(e, "resetGroup", path);
                Group* group = nullptr;
                // Only this report's groups are searched, so a total in a child report cannot
                // reset on a parent's group.
                for (const auto& g : band.report()->groups())
                    if (g->name() == groupName) group = g.get();
                if (!group) fail(path, "reset group \"" + groupName + "\" is not a group of this report");
                calc.setResetGroup(group);
            }
            element = &calc;
        } else if (kind == "systemVariable") {
            allowKeys(e, path, {"kind", "name", "x", "y", "width", "height", "visible", "font", "align", "variable",
                                "format"});
            auto& variable = band.add(std::make_unique<SystemVariable>(name));
            variable.setVariable(choice(e, "variable", path, SystemVariableKind::PageNumber,
                                        {std::pair{"pageNumber", SystemVariableKind::PageNumber},
                                         std::pair{"printDateTime", SystemVariableKind::PrintDateTime}}));
            variable.setDisplayFormat(string(e, "format", path));
            element = &variable;
        } else if (kind == "shape") {
            allowKeys(e, path,
                      {"kind", "name", "x", "y", "width", "height", "visible", "fill", "outline", "parentHeight"});
            auto& shape = band.add(std::make_unique<Shape>(name));
            // The fill defaults to "#FFFFFF" and must parse as a QColor.
            const QColor fill(QString::fromStdString(string(e, "fill", path, "#FFFFFF")));
            if (!fill.isValid()) fail(path, "\"fill\" is not a colour");
            shape.setFill(fill);
            shape.setOutline(flag(e, "outline", path, false));
            shape.setParentHeight(flag(e, "parentHeight", path, false));
            element = &shape;
        } else if (kind == "line") {
            allowKeys(e, path, {"kind", "name", "x", "y", "width", "height", "visible", "weight", "orientation"});
            auto& line = band.add(std::make_unique<Line>(name));
            // The weight defaults to 0.75; a negative weight fails in number.
            line.setWeight(number(e, "weight", path, 0.75));
            line.setOrientation(choice(e, "orientation", path, Line::Orientation::Horizontal,
                                       {std::pair{"horizontal", Line::Orientation::Horizontal},
                                        std::pair{"vertical", Line::Orientation::Vertical}}));
            element = &line;
        } else if (kind == "subReport") {
            allowKeys(e, path, {"kind", "name", "x", "y", "width", "height", "visible", "report"});
            auto& sub = band.add(std::make_unique<SubReport>(name));
            // The child takes the parent's units, page setup and output settings before its own
            // body is read.
            Report& child = sub.child();
            child.setUnits(band.report()->units());
            child.page() = band.report()->page();
            child.output() = band.report()->output();
            const QJsonObject body = object(e, "report", path);
            // A child body cannot set a page, output, page header or page footer of its own.
            allowKeys(body, path + "/report", {"pipeline", "font", "groups", "detail", "summary"});
            loadBody(body, child, path, true);
            element = &sub;
        } else if (kind == "barChart") {
            element = &loadBarChart(e, band, name, path);
        } else {
            fail(path, "unknown element kind \"" + kind + "\"");
        }
        // Missing coordinates read as 0; all four use layoutUnits_.
        element->setBox(Rect{length(e, "x", path), length(e, "y", path), length(e, "width", path),
                             length(e, "height", path)});
        element->setVisible(flag(e, "visible", path, true));
        // A text element's own font block is merged over the current default font; without one it
        // takes the default as is. Alignment defaults to left.
        if (auto* text = dynamic_cast<TextElement*>(element)) {
            text->setFont(e.contains("font") ? font(object(e, "font", path), path + "/font", defaultFont_)
                                             : defaultFont_);
            text->setAlignment(choice(e, "align", path, TextAlign::Left,
                                      {std::pair{"left", TextAlign::Left}, std::pair{"center", TextAlign::Center},
                                       std::pair{"right", TextAlign::Right}}));
        }
    }

    // A chart takes one to kMaxChartSeries series, each with a required field and fill colour.
    // Errors name a series by its index, e.g. Sales/Chart/series[2].
    BarChart& loadBarChart(const QJsonObject& e, Band& band, const std::string& name, const std::string& path) {
        allowKeys(e, path, {"kind", "name", "x", "y", "width", "height", "visible", "font", "title", "categoryField",
                            "categoryCaption", "valueCaption", "valueFormat", "series"});
        auto& chart = band.add(std::make_unique<BarChart>(name));
        chart.title = QString::fromStdString(string(e, "title", path));
        chart.categoryField = requireString(e, "categoryField", path);
        chart.categoryCaption = QString::fromStdString(string(e, "categoryCaption", path));
        chart.valueCaption = QString::fromStdString(string(e, "valueCaption", path));
        chart.valueFormat = string(e, "valueFormat", path);
        const QJsonValue list = e.value("series");
        if (!list.isArray() || list.toArray().isEmpty()) fail(path, "\"series\" must be a list of one or more series");
        if (list.toArray().size() > kMaxChartSeries)
            fail(path, "\"series\" holds more than " + std::to_string(kMaxChartSeries) + " series");
        int index = 0;
        for (const QJsonValue& value : list.toArray()) {
            const std::string where = path + "/series[" + std::to_string(index++) + "]";
            if (!value.isObject()) fail(where, "a series must be an object");
            const QJsonObject s = value.toObject();
            allowKeys(s, where, {"field", "caption", "fill", "negativeFill", "negativeCaption", "style"});
            ChartSeries series;
            series.field = requireString(s, "field", where);
            series.caption = QString::fromStdString(string(s, "caption", where));
            series.fill = colour(s, "fill", where);
            // negativeFill is set only when given; any value given must be a valid colour.
            if (s.contains("negativeFill")) series.negativeFill = colour(s, "negativeFill", where);
            series.negativeCaption = QString::fromStdString(string(s, "negativeCaption", where));
            series.style = choice(s, "style", where, ChartSeries::Style::Bar,
                                  {std::pair{"bar", ChartSeries::Style::Bar},
                                   std::pair{"marker", ChartSeries::Style::Marker}});
            chart.series.push_back(std::move(series));
        }
        return chart;
    }

    // Reads a required text that must parse as a QColor.
    QColor colour(const QJsonObject& object, const char* key, const std::string& path) const {
        const QColor value(QString::fromStdString(requireString(object, key, path)));
        if (!value.isValid()) fail(path, std::string("\"") + key + "\" is not a colour");
        return value;
    }

    // Merges the given keys over base, so a nested font keeps whatever it does not set; the size
    // must be above zero.
    FontSpec font(const QJsonObject& f, const std::string& path, const FontSpec& base) const {
        allowKeys(f, path, {"family", "size", "bold", "italic", "underline"});
        FontSpec spec = base;
        spec.family = QString::fromStdString(string(f, "family", path, base.family.toStdString()));
        spec.pointSize = number(f, "size", path, base.pointSize);
        if (spec.pointSize <= 0) fail(path, "\"size\" must be above zero");
        spec.bold = flag(f, "bold", path, base.bold);
        spec.italic = flag(f, "italic", path, base.italic);
        spec.underline = flag(f, "underline", path, base.underline);
        return spec;
    }

    QString source_;
    // Unit for every length read from the layout; set once in load.
    Units layoutUnits_ = Units::Millimetres;
    // Default font for text elements of the body being read; loadBody saves and restores it.
    FontSpec defaultFont_;
    // Every name claimed so far in this load.
    std::set<std::string> names_;
};

}  // namespace

// A fresh Loader per call, so names and fonts never carry over from one layout to the next.
std::unique_ptr<Report> loadLayout(const QByteArray& json, const QString& sourceName) {
    return Loader(sourceName).load(json);
}

// The path is used as the source name in every error.
std::unique_ptr<Report> loadLayoutFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError("Layout " + path.toStdString() + " cannot be read: " + file.errorString().toStdString());
    return loadLayout(file.readAll(), path);
}

}  // namespace report

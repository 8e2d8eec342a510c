#pragma once
// The report model: page settings, output settings, bands, groups and the
// pipeline it walks. Layout and output live elsewhere (layout_engine.h,
// output.h); the model only describes.
#include <memory>
#include <string>
#include <vector>

#include "report/band.h"
#include "report/error.h"

namespace report {

class DataPipeline;

enum class Orientation { Portrait, Landscape };

// Paper and margins in millimetres; the paper is given in portrait and turned
// by the orientation.
struct PageSetup {
    double paperWidth = 210.0;
    double paperHeight = 297.0;
    Orientation orientation = Orientation::Portrait;
    double marginTop = 10.0, marginBottom = 10.0, marginLeft = 10.0, marginRight = 10.0;

    Coord pageWidth() const;   // after orientation
    Coord pageHeight() const;
};

// Output devices by name.
inline constexpr const char* kScreenDevice = "Screen";
inline constexpr const char* kPrinterDevice = "Printer";
inline constexpr const char* kPdfFileDevice = "PDFFile";

struct OutputSettings {
    std::string deviceType = kScreenDevice;
    std::string defaultFileFormat = "PDF";
    bool allowPrintToFile = false;
    bool allowPrintToArchive = false;
    std::string archiveFileName;
    std::string textFileName;  // the file the PDF device writes
    bool showPrintDialog = true;
    bool thumbnails = true;  // preview aids
    bool outline = false;
    // PDF: font subsets are always embedded and files never encrypted.
    int pdfImageCompression = 25;
    // Kept for spreadsheet output of the pages: which band kinds and element
    // kinds take part ("groupHeader", "detail"...; "texts", "images"...).
    std::vector<std::string> spreadsheetBands;
    std::vector<std::string> spreadsheetComponents;
};

class Report {
public:
    explicit Report(std::string name);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    Units units() const { return units_; }
    void setUnits(Units units) { units_ = units; }
    PageSetup& page() { return page_; }
    const PageSetup& page() const { return page_; }
    OutputSettings& output() { return output_; }
    const OutputSettings& output() const { return output_; }

    // Stop at the end of the data (the default) or after a fixed page count.
    bool stopAtEndOfData() const { return pageLimit_ == 0; }
    int pageLimit() const { return pageLimit_; }
    void setPageLimit(int pages) { pageLimit_ = pages; }  // 0: end of data

    // The pipeline this report walks, by name in the layout and bound later.
    const std::string& pipelineName() const { return pipelineName_; }
    void setPipelineName(std::string name) { pipelineName_ = std::move(name); }
    DataPipeline* pipeline() const { return pipeline_; }
    void setPipeline(DataPipeline* pipeline);
    // Binds the pipeline to this report and every child report that names it.
    // Returns how many reports took it.
    int bindPipeline(DataPipeline& pipeline);

    // Bands; each created once. Child reports have no page header or footer.
    Band& createBand(BandKind kind, std::string name);
    Band* pageHeader() const { return pageHeader_.get(); }
    Band* pageFooter() const { return pageFooter_.get(); }
    Band* detail() const { return detail_.get(); }
    Band* summary() const { return summary_.get(); }

    // Groups, outermost first.
    Group& addGroup(std::string name, std::string breakField);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    // Child reports: the parent is the report holding the sub-report element.
    Report* parentReport() const { return parent_; }
    bool isChild() const { return parent_ != nullptr; }

    // Lookup by name through this report and its child reports. The template
    // form raises ReportError when the name is missing or of another kind.
    Element* element(const std::string& name) const;
    Band* band(const std::string& name) const;
    Group* group(const std::string& name) const;
    template <class T>
    T& get(const std::string& name) const {
        auto* found = dynamic_cast<T*>(element(name));
        if (!found) throw ReportError("Report " + name_ + " has no element " + name + " of that kind");
        return *found;
    }

    // Every band in print order of the design (page header, group headers,
    // detail, group footers, summary, page footer), present ones only.
    std::vector<Band*> bands() const;

private:
    friend class Band;
    std::string name_;
    Units units_ = Units::Millimetres;
    PageSetup page_;
    OutputSettings output_;
    int pageLimit_ = 0;
    std::string pipelineName_;
    DataPipeline* pipeline_ = nullptr;
    Report* parent_ = nullptr;
    std::unique_ptr<Band> pageHeader_, pageFooter_, detail_, summary_;
    std::vector<std::unique_ptr<Group>> groups_;
};

}  // namespace report

#pragma once
// The spreadsheet writer component: a workbook of worksheets built in memory
// and saved to a file in xlsx form.
//
// A new workbook holds one worksheet, "Sheet1". Appended worksheets are named
// "Sheet" followed by the number of worksheets after the append, as the
// writer always named them; a name already taken (a renamed sheet) gets the
// next free number.
//
// save() never leaves a partial file under the target name: the workbook is
// written to a temporary file beside the target and moved onto it only once
// it is complete, so a failure keeps an existing file as it was.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "xlsx/worksheet.h"

namespace xlsx {

// Every failure of the writer: the message says what and why.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Workbook {
public:
    Workbook();

    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    Worksheet& sheet(int index);  // from 0; throws Error when out of range
    const Worksheet& sheet(int index) const;
    Worksheet& addSheet();
    // Sheet names: at most 31 characters, none of / \ [ ] : * ?, not starting
    // or ending with an apostrophe, unique without regard to case.
    void renameSheet(int index, const std::string& name);

    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string name) { fileName_ = std::move(name); }

    // Writes the workbook to fileName(), replacing an existing file.
    void save() const;
    void saveAs(const std::string& path) const;

    // Creation time written into the file's properties; 0 (default) means
    // the time of saving. Tests fix it for files that compare byte for byte.
    void setCreationTime(long long secondsSinceEpoch) { created_ = secondsSinceEpoch; }

private:
    bool nameTaken(const std::string& name, int except) const;

    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::string fileName_;
    long long created_ = 0;
};

}  // namespace xlsx

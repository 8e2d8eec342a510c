#pragma once
// The offal-yield report form on real widgets over the embedded database: the
// module loaded with a recording dialog presenter, attached to a host
// connection whose session company is 1, the form created and shown
// offscreen. The database is a copy of the seeded sample plant (one week from
// 04/03/2024), so a test may change it; a fixture that needs other data
// builds its own database instead (buildDatabase).
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/query.h"
#include "report/display_list.h"
#include "testsupport/format_settings.h"
#include "testsupport/scratch_directory.h"
#include "ui/dialogs.h"
#include "yield_offal/f_rrendimento_miudos.h"

namespace offaltest {

class ReportFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the database file at path: by default a copy of the sample plant.
    virtual void buildDatabase(const std::string& path);

    // Runs a statement on the host's connection (the sample database).
    void hostExec(const std::string& statement);
    // Creates and shows a new report form (FormShow runs).
    yield_offal::TF_RRendimentoMiudos& showForm();
    yield_offal::TF_RRendimentoMiudos& form() { return *form_; }
    void setPeriod(int fromDay, int toDay);  // days of March 2024
    // Staging rows of key 1 as the module's session sees them.
    std::vector<double> stagedLines();
    // Presses Visualiza and returns the pages the preview window produced
    // (the window is closed by the test); empty when no preview opened.
    report::Document visualiza();
    // The last warning text; empty when none.
    QString lastMessage() const;

    testsupport::ScopedFormatSettings brazilian_;
    testsupport::ScratchDirectory dir_;
    std::string dbPath_;
    void* host_ = nullptr;
    std::shared_ptr<ui::RecordingPresenter> dialogs_ = std::make_shared<ui::RecordingPresenter>();
    yield_offal::TF_RRendimentoMiudos* form_ = nullptr;
};

// Texts of one page line: the items whose top lies within a millimetre of y,
// left to right.
struct PlacedText {
    QString text;
    double xMm;  // left edge from the page's left margin
    double rightMm;
};
std::vector<std::vector<PlacedText>> pageLines(const report::Page& page);
// Every line of the document as its texts joined with " | ".
std::vector<QString> documentLines(const report::Document& document);
// The text printed at x on a line (within 0.2 mm); "" when none.
QString textAt(const std::vector<PlacedText>& line, double x);
// Lines of the document whose text at x is `text`.
std::vector<std::vector<PlacedText>> linesWith(const report::Document& doc, double x, const QString& text);

// Pairs of texts of a page that print over each other (their ink: the
// measured width placed by the alignment, one line high), as "a / b".
std::vector<std::string> overprints(const report::Page& page);
// The same for every page of a PDF file, from the word boxes pdftotext reads
// back ("page N: a / b"); a PDF that cannot be read gives one entry saying so.
std::vector<std::string> pdfOverprints(const QString& pdf);

// Numbers as the report prints them with Brazilian settings, written by the
// test's own formatter: thousands "." and decimal ",", half away from zero.
std::string br(double value, int decimals);
enum class Fmt { Whole, Kg, Pct };
std::string fmt(double v, Fmt f);

// The thirteen summed columns of the product table's total lines, where the
// layout puts them.
struct Column {
    const char* field;
    double x;
    Fmt format;
};
extern const Column kSums[13];

}  // namespace offaltest

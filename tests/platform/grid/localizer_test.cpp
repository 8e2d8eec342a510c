/*
 * Tests the localizer, which parses language sections of IDENTIFIER=text lines and lists the
 * section names as its languages. Once active, it returns the chosen language's text for a key,
 * and otherwise the built-in text the caller passes in. The tests also check that a parse error
 * names the line and the source, and that a failed load keeps what was loaded before. The last
 * test checks that library initialization is counted and nests.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

#include "grid/library.h"
#include "grid/localizer.h"

namespace {

// The sample has a comment line before the first section and spaces around '=' that are dropped.
// The quotes keep the spaces inside " Primeiro ".
constexpr const char* kTwoLanguages =
    "\xEF\xBB\xBF; grid texts\n"
    "[English]\n"
    "sdxFilterPanel=Filter\n"
    "[Português (Brasil)]\n"
    "sdxFilterPanel = Filtro\n"
    "sdxNavigatorFirst=\" Primeiro \"\n";

TEST(Localizer, SecondLanguageReplacesTheBuiltInTextsOnceActive) {
    grid::Localizer localizer;
    localizer.loadFromText(kTwoLanguages);
    EXPECT_EQ(localizer.languages(), (std::vector<std::string>{"English", "Português (Brasil)"}));
    // Index 1 selects the second section, "Português (Brasil)".
    localizer.setLanguageIndex(1);
    EXPECT_EQ(localizer.text("sdxFilterPanel", "Filter"), "Filter") << "inactive keeps built-in texts";
    localizer.setActive(true);
    EXPECT_EQ(localizer.text("sdxFilterPanel", "Filter"), "Filtro");
    EXPECT_EQ(localizer.text("sdxNavigatorFirst", "First"), " Primeiro ");
    // A key found in no section falls back to the built-in text.
    EXPECT_EQ(localizer.text("sdxUnknown", "Built in"), "Built in");
}

// Each bad text is loaded over a good load. The error must carry both the line number and the file
// name given to loadFromText.
TEST(Localizer, MalformedOrMissingFilesAreReportedWithTheirPlace) {
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"key=value\n", "line 1: text outside a language section"},
        {"[English]\nno equals sign\n", "line 2: expected IDENTIFIER=text"},
        {"[English\n", "line 1: bad section header"},
    };
    for (const auto& c : bad) {
        grid::Localizer localizer;
        localizer.loadFromText(kTwoLanguages);
        try {
            localizer.loadFromText(c.text, "traducao.ini");
            ADD_FAILURE() << c.text;
        } catch (const grid::ELocalizerError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("traducao.ini"), std::string::npos);
        }
        EXPECT_EQ(localizer.languages().size(), 2u) << "a failed load keeps the earlier texts";
    }
    grid::Localizer localizer;
    EXPECT_THROW(localizer.loadFromFile("/nonexistent/traducaodevexpress.ini"), grid::ELocalizerError);
    localizer.loadFromText("[Only]\n");
    // Only index 0 exists here, so index 1 is out of range.
    EXPECT_THROW(localizer.setLanguageIndex(1), grid::ELocalizerError);
}

TEST(Localizer, LoadsFromAFile) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("traducaodevexpress.ini").toStdString();
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // loaded.
    std::ofstream(path) << kTwoLanguages;
    grid::Localizer localizer;
    localizer.loadFromFile(path);
    EXPECT_EQ(localizer.languages().size(), 2u);
}

// Other code may already hold initializations, so the test counts from the value it finds. Two
// initializes and one finalize must leave one more than before, and the count is still expected to
// reach zero after one finalize more than this test's initializes.
TEST(GridLibrary, InitializationNests) {
    const int before = grid::initializedLibraries();
    grid::initializeLibrary();
    grid::initializeLibrary();
    grid::finalizeLibrary();
    EXPECT_EQ(grid::initializedLibraries(), before + 1);
    grid::finalizeLibrary();
    grid::finalizeLibrary();
    EXPECT_EQ(grid::initializedLibraries(), 0);
}

}  // namespace

// The export routes' cell rules as tables: the writer routes by field type,
// the automation route by text, the filtered route's selection.
#include <gtest/gtest.h>

#include "forms/export_cells.h"
#include "rtl/datetime.h"
#include "testsupport/format_settings.h"

namespace {

using Kind = forms::AutomationCell::Kind;

// writerCellFor chooses the cell from the field type. Floats and dates become numbers, and a null
// float or date becomes 0. A date-only value gets format 14, a date with time gets 22, and a
// time-only value gets 20; a null date keeps 14. Strings take the display text, not the value.
TEST(ExportCellsTest, WriterCellsFollowTheFieldType) {
    const rtl::Variant null = rtl::Variant::null();
    const struct {
        const char* what;
        db::FieldType type;
        rtl::Variant value;
        std::string display;
        xlsx::CellKind kind;
        double number;
        std::string text;
        int format;
    } cases[] = {
        {"float", db::FieldType::Float, rtl::Variant(4.5), "4,50", xlsx::CellKind::Number, 4.5, "", 0},
        {"null float", db::FieldType::Float, null, "", xlsx::CellKind::Number, 0, "", 0},
        {"date", db::FieldType::DateTime, rtl::Variant(rtl::encodeDate(2024, 3, 1)), "", xlsx::CellKind::Number,
         45352, "", 14},
        {"date and time", db::FieldType::DateTime, rtl::Variant(rtl::encodeDateTime(2024, 3, 1, 12, 0)), "",
         xlsx::CellKind::Number, 45352.5, "", 22},
        {"time", db::FieldType::DateTime, rtl::Variant(rtl::DateTime(0.25)), "", xlsx::CellKind::Number, 0.25, "",
         20},
        {"null date", db::FieldType::DateTime, null, "", xlsx::CellKind::Number, 0, "", 14},
        {"text: its display text", db::FieldType::String, rtl::Variant("00123"), "00123", xlsx::CellKind::Text, 0,
         "00123", 0},
        {"null text", db::FieldType::String, null, "", xlsx::CellKind::Text, 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 1 March 2024 is serial 45352, and noon adds 0.5, giving 45352.5.
        const xlsx::CellValue cell = forms::writerCellFor(c.type, c.value, c.display);
        EXPECT_EQ(cell.kind, c.kind);
        EXPECT_DOUBLE_EQ(cell.number, c.number);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.numberFormat, c.format);
    }
}

// automationCellFor reads only the text, under the Brazilian settings. "00123" loses its zeros and
// becomes 123, and "4,5" is 4.5. A valid day-first date becomes a date serial. "31/02/2024", words
// and empty text stay text with value 0.
TEST(ExportCellsTest, AutomationCellsFollowTheText) {
    const testsupport::ScopedFormatSettings brazilian;
    const struct {
        const char* text;
        Kind kind;
        double value;
    } cases[] = {
        {"00123", Kind::Number, 123},
        {"4,5", Kind::Number, 4.5},
        {"-7", Kind::Number, -7},
        {"4.5", Kind::Text, 0},  // not a number under the Brazilian settings, nor a date
        {"01/03/2024", Kind::Date, 45352},
        {"01/03/2024 12:00:00", Kind::Date, 45352.5},
        {"31/02/2024", Kind::Text, 0},
        {"FÍGADO", Kind::Text, 0},
        {"", Kind::Text, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const forms::AutomationCell cell = forms::automationCellFor(c.text);
        EXPECT_EQ(cell.kind, c.kind);
        EXPECT_DOUBLE_EQ(cell.value, c.value);
    }
}

// The name must match a whole entry enclosed by commas on both sides, with letter case counting.
// An empty list selects nothing, while ",," selects the empty name.
TEST(ExportCellsTest, FieldSelectionNeedsTheNameBetweenCommas) {
    const struct {
        const char* list;
        const char* name;
        bool selected;
    } cases[] = {
        {",A,B,", "A", true},       {",A,B,", "B", true},     {"A,B,", "A", false},  {",A,B", "B", false},
        {",AB,", "A", false},       {",a,", "A", false},      {",Peso (kg),", "Peso (kg)", true},
        {"", "A", false},           {",,", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.name);
        EXPECT_EQ(forms::fieldSelected(c.list, c.name), c.selected);
    }
}

}  // namespace

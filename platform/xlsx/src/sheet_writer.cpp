/*
 * Turns one Worksheet model into libxlsxwriter calls. First come one library format per cell
 * style, then column widths, page setup, frozen rows, the autofilter and the charts. Last, the
 * rows go out in ascending order, each row's hidden option before its cells. Each library status
 * that is checked passes through check, so a failure is thrown as an Error that names the sheet,
 * row or chart.
 */
#include "sheet_writer.h"

#include <vector>

#include "cell_text.h"
#include "xlsx/workbook.h"

namespace xlsx {

// The error text joins the caller's context to the library's own message, for example "Worksheet
// 'Sheet1', row 3, column 2: ...".
void check(lxw_error result, const std::string& what) {
    if (result != LXW_NO_ERROR) throw Error(what + ": " + lxw_strerror(result));
}

namespace {

// The library's formats of a sheet's styles, by style index.
std::vector<lxw_format*> formatsOf(lxw_workbook* book, const Worksheet& sheet) {
    std::vector<lxw_format*> formats;
    for (const CellStyle& style : sheet.styles()) {
        // The returned vector is indexed by style index, so exactly one entry is pushed per style,
        // in order. The default style maps to a null format, which leaves those cells unformatted.
        if (style == CellStyle{}) {
            formats.push_back(nullptr);
            continue;
        }
        // The format is created on the workbook, which keeps it, so nothing here frees it.
        lxw_format* format = workbook_add_format(book);
        // A custom format string wins over a built-in index, and built-in 0 needs no call at all.
        if (!style.numberFormat.empty())
            format_set_num_format(format, style.numberFormat.c_str());
        else if (style.builtinFormat != 0)
            format_set_num_format_index(format, static_cast<uint8_t>(style.builtinFormat));
        if (style.bold) format_set_bold(format);
        if (style.fill) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, *style.fill);
        }
        formats.push_back(format);
    }
    return formats;
}

// Both ranges point at the series' own sheet by name, with 0-based bounds cast to the library's
// row and column types.
void setSeriesRanges(lxw_chart_series* series, const ChartSeries& model) {
    const CellRange& c = model.categories;
    const CellRange& v = model.values;
    chart_series_set_categories(series, model.sheet.c_str(), static_cast<lxw_row_t>(c.firstRow),
                                static_cast<lxw_col_t>(c.firstColumn), static_cast<lxw_row_t>(c.lastRow),
                                static_cast<lxw_col_t>(c.lastColumn));
    chart_series_set_values(series, model.sheet.c_str(), static_cast<lxw_row_t>(v.firstRow),
                            static_cast<lxw_col_t>(v.firstColumn), static_cast<lxw_row_t>(v.lastRow),
                            static_cast<lxw_col_t>(v.lastColumn));
}

void setPointColours(lxw_chart_series* series, const ChartSeries& model) {
    if (model.pointColours.empty()) return;
    // Both vectors are sized before any address is taken, so the pointers stored in points and
    // list stay valid until the library copies them.
    std::vector<lxw_chart_fill> fills(model.pointColours.size());
    std::vector<lxw_chart_point> points(model.pointColours.size());
    std::vector<lxw_chart_point*> list;
    for (size_t i = 0; i < model.pointColours.size(); ++i) {
        // A point without its own colour falls back to the series colour. With colours {red, none}
        // and a blue series, the points come out red and blue. With neither colour, the point
        // keeps no fill.
        const std::optional<Rgb> colour = model.pointColours[i] ? model.pointColours[i] : model.colour;
        if (colour) {
            fills[i].color = *colour;
            points[i].fill = &fills[i];
        }
        list.push_back(&points[i]);
    }
    // The library reads the point list up to this null entry.
    list.push_back(nullptr);
    check(chart_series_set_points(series, list.data()), "Chart series '" + model.name + "'");  // copies the points
}

void insertChart(lxw_workbook* book, lxw_worksheet* out, const Chart& model, const std::string& sheetName) {
    // Any kind other than Bar becomes a column chart.
    lxw_chart* chart = workbook_add_chart(book, model.kind == ChartKind::Bar ? LXW_CHART_BAR : LXW_CHART_COLUMN);
    if (!chart) throw Error("Cannot add the chart '" + model.title + "'");
    for (const ChartSeries& s : model.series) {
        // The series starts without ranges; setSeriesRanges sets them next.
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        if (!series) throw Error("Cannot add the series '" + s.name + "' to the chart '" + model.title + "'");
        setSeriesRanges(series, s);
        chart_series_set_name(series, s.name.c_str());
        if (s.colour) {
            lxw_chart_fill fill{};
            fill.color = *s.colour;
            chart_series_set_fill(series, &fill);
        }
        setPointColours(series, s);
    }
    if (!model.title.empty()) chart_title_set_name(chart, model.title.c_str());
    if (!model.categoryAxisTitle.empty()) chart_axis_set_name(chart->x_axis, model.categoryAxisTitle.c_str());
    // Category names below the lowest value, not on the zero line where negative bars would cover them.
    chart_axis_set_label_position(chart->x_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
    if (!model.valueAxisTitle.empty()) chart_axis_set_name(chart->y_axis, model.valueAxisTitle.c_str());
    if (!model.valueAxisFormat.empty()) chart_axis_set_num_format(chart->y_axis, model.valueAxisFormat.c_str());
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_options options{};
    // The default size is scaled: 960 x 576 pixels gives x_scale 2.0 and y_scale 2.0.
    options.x_scale = model.widthPixels / 480.0;  // the library's default chart is 480 x 288 pixels
    options.y_scale = model.heightPixels / 288.0;
    check(worksheet_insert_chart_opt(out, static_cast<lxw_row_t>(model.row), static_cast<lxw_col_t>(model.column),
                                     chart, &options),
          "Worksheet '" + sheetName + "', chart '" + model.title + "'");
}

}  // namespace

void writeSheet(lxw_workbook* book, const Worksheet& sheet) {
    // Sheets appear in the file in the order writeSheet is called for them.
    lxw_worksheet* out = workbook_add_worksheet(book, sheet.name().c_str());
    if (!out) throw Error("Cannot add the worksheet '" + sheet.name() + "'");
    const std::string where = "Worksheet '" + sheet.name() + "'";
    // Formats exist before any cell is written, and each cell's style index picks its format from
    // this vector.
    const std::vector<lxw_format*> formats = formatsOf(book, sheet);
    for (const auto& [column, width] : sheet.columns()) {
        const auto col = static_cast<lxw_col_t>(column);
        // Each stored column width is one call, with the first and last column the same.
        check(worksheet_set_column(out, col, col, width, nullptr), where);
    }
    if (sheet.landscape()) worksheet_set_landscape(out);
    // One page wide and 0 pages tall, so the height takes as many pages as it needs.
    if (sheet.fitToPageWidth()) worksheet_fit_to_pages(out, 1, 0);
    // Only rows are frozen; column 0 means no frozen columns.
    if (sheet.frozenRows() > 0) worksheet_freeze_panes(out, static_cast<lxw_row_t>(sheet.frozenRows()), 0);
    if (const auto& f = sheet.autoFilter())
        check(worksheet_autofilter(out, static_cast<lxw_row_t>(f->firstRow), static_cast<lxw_col_t>(f->firstColumn),
                                   static_cast<lxw_row_t>(f->lastRow), static_cast<lxw_col_t>(f->lastColumn)),
              where + ", autofilter");
    for (const Chart& chart : sheet.charts()) insertChart(book, out, chart, sheet.name());
    // Rows go out in order (the library streams them): a row's options before its cells.
    lxw_row_col_options hidden{};
    hidden.hidden = 1;
    // The loop runs past the stored rows up to the highest hidden row. With rowCount 3 and hidden
    // rows {5}, r goes 0 to 5, and rows 3 to 5 write only the option for row 5.
    for (int r = 0; r < sheet.rowCount() || (!sheet.hiddenRows().empty() && r <= *sheet.hiddenRows().rbegin()); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        if (sheet.hiddenRows().count(r))
            check(worksheet_set_row_opt(out, row, LXW_DEF_ROW_HEIGHT, nullptr, &hidden), where);
        if (r >= sheet.rowCount()) continue;
        for (const Worksheet::StoredCell& cell : sheet.row(r)) {
            lxw_format* format = formats[cell.style];
            const lxw_error result =
                cell.kind == CellKind::Text
                    ? worksheet_write_string(out, row, cell.column, cellText(sheet.text(cell.text)).c_str(), format)
                    : worksheet_write_number(out, row, cell.column, cell.number, format);
            // The error names the row and column 1-based, as a spreadsheet shows them.
            check(result, where + ", row " + std::to_string(r + 1) + ", column " + std::to_string(cell.column + 1));
        }
    }
}

}  // namespace xlsx

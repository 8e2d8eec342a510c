#pragma once
// A bar chart element turned into drawing items (lines, rectangles, texts),
// apart from the band logic so the drawing can be tested on its own.
#include <QString>
#include <vector>

#include "report/display_list.h"
#include "report/element.h"
#include "report/text_metrics.h"

namespace report {

class DataPipeline;

struct ChartRow {
    QString category;
    std::vector<double> values;  // one per series
};

// Every row of the pipeline, from its first to its end; the cursor goes back
// to where it was. Raises ReportError for a field the pipeline lacks.
std::vector<ChartRow> chartRows(const BarChart& chart, DataPipeline& rows);

// The chart in box (page coordinates).
std::vector<DrawItem> drawBarChart(const BarChart& chart, const std::vector<ChartRow>& rows, const Rect& box,
                                   TextMetrics& metrics);

// Ticks of a value axis over [low, high]: round steps of 1, 2 or 5 times a
// power of ten, about five of them, the first at or below low and the last at
// or above high. Zero is a tick whenever the range holds it.
std::vector<double> axisTicks(double low, double high);

}  // namespace report

#pragma once
// Lengths. The engine keeps every position and size in micrometres (Coord);
// a report stores and accepts them in its own units at its interface.
#include <cmath>
#include <cstdint>

namespace report {

using Coord = std::int32_t;  // micrometres (1/1000 mm)

enum class Units { Millimetres, Inches };

constexpr double micronsPerUnit(Units units) {
    return units == Units::Inches ? 25400.0 : 1000.0;
}
inline Coord toCoord(double value, Units units) {
    return static_cast<Coord>(std::lround(value * micronsPerUnit(units)));
}
inline double fromCoord(Coord value, Units units) {
    return value / micronsPerUnit(units);
}
inline Coord mm(double value) { return toCoord(value, Units::Millimetres); }
// Line weights and font sizes are given in points.
inline Coord pointsToCoord(double points) {
    return static_cast<Coord>(std::lround(points * 25400.0 / 72.0));
}

}  // namespace report

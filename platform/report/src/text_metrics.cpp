#include "report/text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace report {

namespace {
constexpr int kBasisDpi = 1200;

Coord pixelsToCoord(double pixels) {
    return static_cast<Coord>(std::lround(pixels * 25400.0 / kBasisDpi));
}

auto fontKey(const FontSpec& f) {
    return std::make_tuple(f.family, f.pointSize, f.bold, f.italic, f.underline);
}
}  // namespace

QFont toQFont(const FontSpec& spec) {
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Unhinted outlines scale linearly, so widths do not depend on the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

struct TextMetrics::Impl {
    QImage basis{1, 1, QImage::Format_ARGB32};
    std::map<decltype(fontKey(FontSpec{})), QFontMetricsF> cache;

    Impl() {
        const int dotsPerMeter = static_cast<int>(std::lround(kBasisDpi / 0.0254));
        basis.setDotsPerMeterX(dotsPerMeter);
        basis.setDotsPerMeterY(dotsPerMeter);
    }

    const QFontMetricsF& metrics(const FontSpec& font) {
        auto key = fontKey(font);
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.emplace(key, QFontMetricsF(toQFont(font), &basis)).first;
        return it->second;
    }
};

TextMetrics::TextMetrics() : impl_(std::make_unique<Impl>()) {}
TextMetrics::~TextMetrics() = default;

Coord TextMetrics::width(const QString& text, const FontSpec& font) {
    return pixelsToCoord(impl_->metrics(font).horizontalAdvance(text));
}

Coord TextMetrics::lineHeight(const FontSpec& font) {
    return pixelsToCoord(impl_->metrics(font).height());
}

Coord TextMetrics::ascent(const FontSpec& font) {
    return pixelsToCoord(impl_->metrics(font).ascent());
}

namespace {

// The longest start of text[from..] no wider than limit, at least one
// character. Widths grow with length, so a binary search finds it measuring
// only pieces about a line long: cutting a long word costs time in
// proportion to its length.
qsizetype fittingLength(const QFontMetricsF& fm, const QString& text, qsizetype from, double limit) {
    const qsizetype rest = text.size() - from;
    qsizetype fits = 1;  // or is the one character that must go anyway
    qsizetype tooWide = rest + 1;
    for (qsizetype step = 1; fits < rest; step *= 2) {
        const qsizetype probe = std::min(fits + step, rest);
        if (fm.horizontalAdvance(text.mid(from, probe)) > limit) {
            tooWide = probe;
            break;
        }
        fits = probe;
    }
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (fm.horizontalAdvance(text.mid(from, middle)) <= limit) fits = middle;
        else tooWide = middle;
    }
    return fits;
}

}  // namespace

QStringList TextMetrics::wrap(const QString& text, const FontSpec& font, Coord width) {
    const QFontMetricsF& fm = impl_->metrics(font);
    const double limit = width * kBasisDpi / 25400.0;
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            // Only a word that can join the line is measured whole with it.
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines.push_back(line);
            // A word wider than the line is cut into pieces that fit.
            qsizetype from = 0;
            while (word.size() - from > 1) {
                const qsizetype fit = fittingLength(fm, word, from, limit);
                if (from + fit >= word.size()) break;  // the rest fits
                lines.push_back(word.mid(from, fit));
                from += fit;
            }
            line = word.mid(from);
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace report

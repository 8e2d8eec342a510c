#include "report/text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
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

QStringList TextMetrics::wrap(const QString& text, const FontSpec& font, Coord width) {
    const QFontMetricsF& fm = impl_->metrics(font);
    const double limit = width * kBasisDpi / 25400.0;
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fm.horizontalAdvance(candidate) <= limit) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines.push_back(line);
            // A word wider than the line is cut into pieces that fit.
            while (word.size() > 1 && fm.horizontalAdvance(word) > limit) {
                qsizetype fit = 1;
                while (fit < word.size() && fm.horizontalAdvance(word.left(fit + 1)) <= limit) ++fit;
                lines.push_back(word.left(fit));
                word = word.mid(fit);
            }
            line = word;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace report

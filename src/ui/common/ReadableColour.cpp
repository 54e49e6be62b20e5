/*
 * Computes relative luminance and contrast ratio, then picks text colours. Each channel is
 * linearised and weighted into a luminance, and two luminances give a ratio. on() blends the
 * designed colour and then the fallback over the background, and if neither reaches
 * MinimumContrast it walks the fallback's lightness away from the background.
 */
#include "ui/common/ReadableColour.h"

#include <cmath>

namespace ReadableColour {

namespace {

// The sRGB curve: one encoded channel (0 to 1) becomes linear light, with a straight segment below
// 0.04045.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Adding 0.05 to both sides keeps black on black at 1 instead of dividing by zero; black on
    // white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor &colour, const QColor &background)
{
    const QColor top = colour.toRgb();
    const QColor under = background.toRgb();
    const double a = top.alphaF();
    // Per-channel alpha blend with an opaque result, e.g. white at alpha 0.5 over black gives 0.5
    // in every channel.
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
        float(top.greenF() * a + under.greenF() * (1 - a)), float(top.blueF() * a + under.blueF() * (1 - a)));
}

QColor on(const QColor &background, const QColor &designed, const QColor &fallback)
{
    const QColor shown = over(designed, background);
    if (contrast(shown, background) >= MinimumContrast)
        return shown;
    QColor adjusted = over(fallback, background);
    if (contrast(adjusted, background) >= MinimumContrast)
        return adjusted;
    // Keep the hue, move the lightness away from the background's; black or white end it.
    const bool darkBackground = luminance(background) < 0.18;
    float hue, saturation, lightness, alpha;
    adjusted.getHslF(&hue, &saturation, &lightness, &alpha);
    // QColor gives a grey the hue -1; zeroing hue and saturation gives fromHslF a valid grey.
    if (hue < 0) // a grey
        hue = saturation = 0;
    // 50 steps of 0.02 cover the whole lightness range, so the loop ends at or near pure white or
    // black.
    for (int step = 0; step < 50; ++step) {
        lightness = darkBackground ? std::min(1.0f, lightness + 0.02f) : std::max(0.0f, lightness - 0.02f);
        adjusted = QColor::fromHslF(hue, saturation, lightness);
        if (contrast(adjusted, background) >= MinimumContrast)
            return adjusted;
    }
    return darkBackground ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace ReadableColour

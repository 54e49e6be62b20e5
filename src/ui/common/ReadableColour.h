#pragma once

#include <QColor>

// Text colours that stay readable on whatever background the desktop theme gives: the windows keep
// their designed colours where those read well and move them towards legible ones elsewhere.
namespace ReadableColour {

// The contrast wanted between a text and its background (1 to 21).
constexpr double MinimumContrast = 4.5;

// Relative luminance (0 black to 1 white), and the contrast ratio of two colours (1 to 21).
double luminance(const QColor &colour);
double contrast(const QColor &a, const QColor &b);

// A colour with transparency as it shows over an opaque background.
QColor over(const QColor &colour, const QColor &background);

// The designed colour when it reads on the background; otherwise the fallback (a palette colour
// for the same purpose) when that reads; otherwise the fallback made lighter on a dark background
// or darker on a light one until it reads.
QColor on(const QColor &background, const QColor &designed, const QColor &fallback);
inline QColor on(const QColor &background, const QColor &designed) { return on(background, designed, designed); }

} // namespace ReadableColour

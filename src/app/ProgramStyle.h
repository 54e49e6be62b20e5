#pragma once

#include <QProxyStyle>

// The desktop's style, with a compact menu bar (as a Windows one, so the main window's four menus
// fit its narrow width), and with two costs kept out of the main window's first paint:
// - what Fusion would read from image files is drawn instead (the menu bar's overflow arrow and
//   the group box frame): the first image a program reads loads every installed image format
//   plug-in, milliseconds at start-up (more on desktops with many plug-ins);
// - a tall scroll bar is painted in bands: the raster engine hands a fill of more than about
//   a hundred rows to a pool of threads, which the first paint would otherwise start (two
//   threads) for the list's scroll bar alone.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
        const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
};

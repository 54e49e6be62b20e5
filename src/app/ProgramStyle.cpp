#include "app/ProgramStyle.h"

#include "ui/common/DrawnIcon.h"

#include <QGroupBox>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace {

// A "»" in the given colour.
QIcon overflowArrow(const QColor &colour)
{
    return drawnIcon(16, [&colour](QPainter &p) {
        p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const qreal x : {4.0, 8.5}) {
            QPainterPath chevron;
            chevron.moveTo(x, 4.5);
            chevron.lineTo(x + 3.5, 8);
            chevron.lineTo(x, 11.5);
            p.drawPath(chevron);
        }
    });
}

} // namespace

ProgramStyle::ProgramStyle()
    : QProxyStyle(nullptr)
{ }

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        const QPalette palette = option ? option->palette : widget ? widget->palette() : QPalette();
        return overflowArrow(palette.color(QPalette::WindowText));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // The menu bar is as compact as a Windows one, so the four menus fit the narrow window on one
    // line: no margins, no space between items, items padded by 4 by 2 pixels.
    switch (metric) {
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin:
    case PM_MenuBarPanelWidth:
        return 0;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize ProgramStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    if (type == CT_MenuBarItem)
        return size + QSize(8, 4);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void ProgramStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameGroupBox || baseStyle()->name().compare(u"fusion", Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion's frame: a faint line with softened corners, a fainter one inside, a barely shaded
    // inside, from below the title on (as far down as Fusion puts it).
    constexpr int TopMargin = 3;
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    const int top = box && !box->isCheckable() && box->title().isEmpty()
        ? TopMargin
        : qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height())
            + TopMargin;
    const QRect frame = option->rect.adjusted(0, top, 0, 0);
    const int left = frame.left(), right = frame.right(), upper = frame.top(), lower = frame.bottom();
    if (right - left < 6 || lower - upper < 6)
        return;
    // In plain rectangles: an antialiased outline would start the rasterizer's thread pool.
    const auto fill = [painter](int x1, int y1, int x2, int y2, const QColor &colour) {
        painter->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), colour);
    };
    const QColor inside(0, 0, 0, 0x03), shade(0, 0, 0, 0x07), line(0x75, 0x75, 0x75, 0x32),
        corner(0x27, 0x27, 0x27, 0x0d);
    fill(left + 3, upper + 3, right - 2, lower - 2, inside);
    fill(left + 2, upper + 2, right - 1, upper + 2, shade);
    fill(left + 2, lower - 1, right - 1, lower - 1, shade);
    fill(left + 2, upper + 3, left + 2, lower - 2, shade);
    fill(right - 1, upper + 3, right - 1, lower - 2, shade);
    fill(left + 2, upper + 1, right - 1, upper + 1, line);
    fill(left + 2, lower, right - 1, lower, line);
    fill(left + 1, upper + 2, left + 1, lower - 1, line);
    fill(right, upper + 2, right, lower - 1, line);
    for (const QPoint &p : {QPoint(left + 1, upper + 1), QPoint(right, upper + 1), QPoint(left + 1, lower),
             QPoint(right, lower)})
        fill(p.x(), p.y(), p.x(), p.y(), corner);
}

void ProgramStyle::drawComplexControl(
    ComplexControl control, const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    // The raster engine splits a fill of 96 spans or more across its thread pool: a span is a row
    // of a filled area, or one side of an outline on that row. A tall vertical scroll bar is drawn
    // into a small image band by band instead, of rows few enough for two spans each, and each band
    // is put in place as it is: no thread, and the same pixels (Fusion paints every one of them).
    // A horizontal bar is never that tall. Where a pixel is not a device pixel (high-density
    // screens), the bar is drawn as usual.
    constexpr int PoolSpans = 96;
    constexpr int BandRows = (PoolSpans - 1) / 2;
    const QRect rect = option->rect;
    if (control != CC_ScrollBar || rect.height() <= BandRows
        || painter->paintEngine()->type() != QPaintEngine::Raster
        || painter->deviceTransform().type() > QTransform::TxTranslate) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QImage band(rect.width(), BandRows, QImage::Format_ARGB32_Premultiplied);
    for (int top = rect.top(); top <= rect.bottom(); top += BandRows) {
        band.fill(Qt::transparent);
        {
            QPainter bandPainter(&band);
            bandPainter.translate(-rect.left(), -top);
            QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
        }
        painter->drawImage(QPoint(rect.left(), top), band,
            QRect(0, 0, rect.width(), qMin(BandRows, rect.bottom() + 1 - top)));
    }
}

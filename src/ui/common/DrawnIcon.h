#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>

// An icon drawn in code rather than read from an image file, at 1x and 2x: `draw` paints it on
// a transparent size-by-size square (antialiased, scaled for 2x).
template <class Draw> QIcon drawnIcon(int size, Draw draw)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.scale(scale, scale);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

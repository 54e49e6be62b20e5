/*
 * Paints a menu with a vertical gradient bar down its left edge, carrying rotated bold text. The
 * left contents margin keeps the items clear of the bar.
 */
#include "ui/common/SideBarMenu.h"

#include <QLinearGradient>
#include <QPainter>

SideBarMenu::SideBarMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    setContentsMargins(BarWidth, 0, 0, 0);
}

void SideBarMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    QPainter p(this);
    const QRect bar(0, 0, BarWidth, height());
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    gradient.setColorAt(0, BarTop);
    gradient.setColorAt(1, BarBottom);
    p.fillRect(bar, gradient);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(BarText);
    p.translate(bar.left(), bar.bottom());
    // With the origin at the bar's bottom-left and a -90 degree turn, x runs up the bar and y
    // across it, so text reads upwards.
    p.rotate(-90);
    p.drawText(QRect(4, 0, bar.height() - 8, BarWidth), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Palvoreen"));
}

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
    gradient.setColorAt(0, QColor(0x00, 0x00, 0x80));
    gradient.setColorAt(1, QColor(0x10, 0x84, 0xd0));
    p.fillRect(bar, gradient);
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.translate(bar.left(), bar.bottom());
    p.rotate(-90);
    p.drawText(QRect(4, 0, bar.height() - 8, BarWidth), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Palvoreen"));
}

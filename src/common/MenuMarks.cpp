/*
 * Draws a green tick icon and puts it on menu actions, either on the chosen one of a group or on
 * each checked action.
 */
#include "common/MenuMarks.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace MenuMarks {

QIcon checkMark()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x00, 0x80, 0x00), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(3, 8.5);
    path.lineTo(6.5, 12);
    path.lineTo(13, 4);
    p.drawPath(path);
    return QIcon(pixmap);
}

void markChosen(QAction *chosen, std::initializer_list<QAction *> group)
{
    chosen->setChecked(true);
    // Only the chosen action's checked state is set; the others keep theirs and just lose the
    // icon.
    for (QAction *a : group)
        a->setIcon(a == chosen ? checkMark() : QIcon());
}

void markChecked(std::initializer_list<QAction *> group)
{
    for (QAction *a : group)
        a->setIcon(a->isChecked() ? checkMark() : QIcon());
}

} // namespace MenuMarks

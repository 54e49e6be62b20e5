#include "ui/common/MenuMarks.h"

#include "ui/common/DrawnIcon.h"

#include <QAction>
#include <QPainterPath>

namespace MenuMarks {

QIcon checkMark()
{
    return drawnIcon(16, [](QPainter &p) {
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        path.moveTo(3, 8.5);
        path.lineTo(6.5, 12);
        path.lineTo(13, 4);
        p.drawPath(path);
    });
}

void markChosen(QAction *chosen, std::initializer_list<QAction *> group)
{
    chosen->setChecked(true);
    for (QAction *a : group)
        a->setIcon(a == chosen ? checkMark() : QIcon());
}

void markChecked(std::initializer_list<QAction *> group)
{
    for (QAction *a : group)
        a->setIcon(a->isChecked() ? checkMark() : QIcon());
}

} // namespace MenuMarks

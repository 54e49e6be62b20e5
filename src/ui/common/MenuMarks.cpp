/*
 * Sets or clears the check-mark icon on each action of a group, from the chosen action or from
 * each action's own checked state.
 */
#include "ui/common/MenuMarks.h"

#include <QAction>

namespace MenuMarks {

QIcon checkMark()
{
    return QIcon(QStringLiteral(":/icons/check.png"));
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

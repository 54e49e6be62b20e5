#pragma once

#include <QIcon>
#include <initializer_list>

class QAction;

// Radio menu items show a check mark next to the chosen item.
namespace MenuMarks {

QIcon checkMark();
// Checks chosen and gives it the mark; the other items of the group lose theirs.
void markChosen(QAction *chosen, std::initializer_list<QAction *> group);
// Gives every item of the group the mark when it is checked.
void markChecked(std::initializer_list<QAction *> group);

} // namespace MenuMarks

/*
 * Turns the list keys pressed in the find field into signals and leaves every other key to the
 * line edit. Each handled key returns without calling the base class, so the edit never sees it.
 */
#include "ui/mainwindow/FindField.h"

#include <QKeyEvent>

FindField::FindField(QWidget *parent)
    : QLineEdit(parent)
{
    setClearButtonEnabled(true);
}

void FindField::keyPressEvent(QKeyEvent *event)
{
    // A page of the list is about as many entries as it shows at once.
    constexpr int Page = 12;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT launchRequested();
        return;
    case Qt::Key_Escape:
        Q_EMIT closeRequested();
        return;
    case Qt::Key_Up:
        Q_EMIT stepRequested(-1);
        return;
    case Qt::Key_Down:
        Q_EMIT stepRequested(1);
        return;
    case Qt::Key_PageUp:
        // Page Up steps by -12 entries and Page Down by 12.
        Q_EMIT stepRequested(-Page);
        return;
    case Qt::Key_PageDown:
        Q_EMIT stepRequested(Page);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

#pragma once

#include "core/language/Mnemonics.h"
#include "ui/mainwindow/RomListView.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QtGlobal>

// A window's control as a user finds it on screen: by the object name it carries. A name that is
// not there ends the test program at once, naming it.
template <class T = QWidget> T *named(const QObject *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window->objectName()), T::staticMetaObject.className(),
            qPrintable(name));
    return found;
}

inline QAction *action(const QObject *window, const QString &name)
{
    return named<QAction>(window, name);
}

inline QMenu *menu(const QObject *window, const QString &name)
{
    return named<QMenu>(window, name);
}

inline RomListView *romList(const QObject *window)
{
    return named<RomListView>(window, QStringLiteral("romList"));
}

// The caption an item or a menu shows: its text without the mnemonic's marker.
inline QString shownText(const QAction *item)
{
    return Mnemonics::shown(item->text());
}

inline QString shownTitle(const QMenu *menu)
{
    return Mnemonics::shown(menu->title());
}

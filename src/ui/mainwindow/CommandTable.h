#pragma once

#include "ui/mainwindow/Command.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>

class Captions;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;
class UserDialogs;

// The window's commands as declared: it builds their menus and items (children of the window,
// named after their declarations), binds their captions, enables them as they need, shows their
// checks and wires them to their handlers. Every handler runs at the event boundary
// (runHandler), and after it every item shows its state again.
class CommandTable : public QObject
{
    Q_OBJECT

public:
    CommandTable(QWidget &window, Captions &captions, UserDialogs &dialogs, CommandDeclarations declarations);

    // Puts the menus placed in the menu bar into it, in order; F10 opens the first one.
    void fillMenuBar(QMenuBar &bar);
    QMenu *menu(const QString &name) const { return m_menus.value(name); }

    // Items run their handlers from now on.
    void connectHandlers();
    // Runs a command's handler, as its item does (for the window's buttons and keys).
    void run(const QString &name);
    // The caption in force of a command's own item.
    QString caption(const QString &name) const { return m_captionsInForce.value(name); }

    // Enables the commands that fit what the list has selected and shows every check as its
    // state stands. Without a kind, the last one given counts.
    void updateStates(SelectionKind selected);
    void updateStates() { updateStates(m_selected); }

private:
    struct Entry
    {
        Command command;
        QList<QAction *> items;
        QActionGroup *group = nullptr;
    };
    void buildMenu(const MenuDeclaration &declaration);
    void buildCommand(Command command);
    void layOut();
    // Shows a caption on an item or menu title, with a mnemonic unique within its menu.
    void showCaption(QAction *item, const QString &text);
    void markMnemonics(const QString &menu);
    void runCommand(const std::function<void()> &handler);

    QWidget &m_window;
    Captions &m_captions;
    UserDialogs &m_dialogs;
    std::vector<MenuDeclaration> m_menuDeclarations;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QActionGroup *> m_groups;
    QHash<QString, QString> m_captionsInForce;
    std::vector<Entry> m_entries;
    // What each menu holds before it is laid out: position, declaration order, item or submenu.
    struct Placed
    {
        int position;
        int order;
        QAction *action;
    };
    QHash<QString, QList<Placed>> m_contents;
    QHash<QAction *, QString> m_holder; // the menu each item or submenu stands in
    QHash<QAction *, QString> m_shownCaptions; // each item's caption in force, without its mnemonic
    SelectionKind m_selected = SelectionKind::None;
    QIcon m_checkMark;
};

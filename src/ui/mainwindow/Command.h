#pragma once

#include "core/language/ProgramTexts.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Captions;
class QMenu;

// Where a control's text comes from: a row of the message table, a text of the program's own
// (which follows the language in force), or a fixed text no language changes.
class Caption
{
public:
    Caption() = default;
    Caption(int row)
        : m_row(row)
    { }
    Caption(const ProgramText &text)
        : m_text(text)
    { }
    static Caption fixed(const char16_t *text)
    {
        Caption caption;
        caption.m_fixed = text;
        return caption;
    }

    bool isSet() const { return m_row >= 0 || m_text || m_fixed; }
    // Shows the caption through setter now and at every change of language.
    void bind(Captions &captions, std::function<void(const QString &)> setter) const;

private:
    int m_row = -1;
    std::optional<ProgramText> m_text;
    const char16_t *m_fixed = nullptr;
};

// Where a menu item stands: its menu (by name; an empty name is the menu bar) and its position
// there. Items go in the order of their positions, and a separator stands between neighbours
// whose positions differ in the tens. The caption, when set, replaces the command's own there.
struct Place
{
    QString menu;
    int position = 0;
    Caption caption = {};
};

// What the ROM list has selected, as the commands see it.
enum class SelectionKind
{
    None,
    Rom,
    Archive,
};

// When a command is enabled.
enum class Needs
{
    Nothing, // always
    Selection, // any entry of the list
    Rom, // an entry that is no archive
    Archive, // a ZIP archive
};

// A menu: its name ("file" is the object "fileMenu"), its caption, and its place among the
// menus (none for a context menu). A side bar carries the product name down its left edge.
struct MenuDeclaration
{
    QString name;
    Caption caption;
    std::optional<Place> place;
    bool sideBar = true;
    // Runs each time the menu opens, before it shows (a menu of changing items fills itself).
    std::function<void(QMenu &)> aboutToShow = {};
};

// A command, declared once: the menus build their items from it, its captions follow the
// language, its items are enabled as it needs and run its handler.
struct Command
{
    // "delete" is the item "deleteAction"; an item in another menu is named after that menu
    // ("listDeleteAction" in the "list" menu). Users' shortcuts and the tests rely on them.
    QString name;
    Caption caption;
    // The first place is the command's own item; the others are its twins in other menus.
    std::vector<Place> places;
    // Given to the first item only.
    QKeySequence shortcut = {};
    Needs needs = Needs::Nothing;
    // A choice among the commands of one group (radio items marked with a check mark).
    QString group = {};
    // Whether the item shows checked: every radio item and a toggle have one. Read after every
    // command and every change of selection, so the items show the state, never keep it.
    std::function<bool()> checked = {};
    // The handler: run for a plain or radio item, toggled(checked) for a toggle (a checkable
    // item outside any group).
    std::function<void()> run = {};
    std::function<void(bool)> toggled = {};
};

struct CommandDeclarations
{
    std::vector<MenuDeclaration> menus;
    std::vector<Command> commands;
};

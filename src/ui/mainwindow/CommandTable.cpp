/*
 * Turns the declared menus and commands into Qt menus and actions. The constructor builds every
 * declared menu first, then the items of each command, then lays out every menu once all its items
 * are known. Items wait in m_contents with their position and declaration order until layOut sorts
 * them and adds them with separators; the menu bar's own list is left for fillMenuBar. Captions
 * arrive through Captions bindings, and a caption shown on an item placed in a menu marks the
 * mnemonics of that whole menu again. Handlers are connected only by connectHandlers, and every
 * command run goes through runCommand, which then refreshes enabled and checked states from
 * m_entries.
 */
#include "ui/mainwindow/CommandTable.h"

#include "core/language/Captions.h"
#include "core/language/Mnemonics.h"
#include "ui/common/Handlers.h"
#include "ui/common/SideBarMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The mark of the chosen radio item.
QIcon checkMark()
{
    return QIcon(u":/icons/check.png"_s);
}

// Needs::Selection fits both Rom and Archive but not None, while Rom and Archive each fit only
// their own kind. The return after the switch covers a value outside the four named ones.
bool fits(Needs needs, SelectionKind selected)
{
    switch (needs) {
    case Needs::Nothing:
        return true;
    case Needs::Selection:
        return selected != SelectionKind::None;
    case Needs::Rom:
        return selected == SelectionKind::Rom;
    case Needs::Archive:
        return selected == SelectionKind::Archive;
    }
    return false;
}

// The object name of a command's item: "delete" gives "deleteAction", and in the menu "list"
// its twin "listDeleteAction".
QString itemName(const QString &command, const QString &menu, bool own)
{
    if (own)
        return command + u"Action"_s;
    // The command name gets its first letter raised: "delete" in the menu "list" gives "list" +
    // "D" + "elete" + "Action".
    return menu + command.left(1).toUpper() + command.mid(1) + u"Action"_s;
}

} // namespace

// The first kind that is set wins: a row, then a program text, then a fixed text. A fixed text is
// shown once, as no language change can alter it, and an unset caption never calls the setter.
void Caption::bind(Captions &captions, std::function<void(const QString &)> setter) const
{
    if (m_row >= 0)
        captions.bind(m_row, std::move(setter));
    else if (m_text)
        captions.bind(*m_text, std::move(setter));
    else if (m_fixed)
        setter(QString::fromUtf16(m_fixed));
}

// Menus are built before commands because buildCommand looks up each place's menu in m_menus. The
// menu declarations are kept for connectHandlers, which needs their aboutToShow handlers later.
CommandTable::CommandTable(
    QWidget &window, Captions &captions, UserDialogs &dialogs, CommandDeclarations declarations)
    : QObject(&window)
    , m_window(window)
    , m_captions(captions)
    , m_dialogs(dialogs)
    , m_menuDeclarations(std::move(declarations.menus))
{
    for (const MenuDeclaration &menu : m_menuDeclarations)
        buildMenu(menu);
    for (Command &command : declarations.commands)
        buildCommand(std::move(command));
    layOut();
}

void CommandTable::buildMenu(const MenuDeclaration &declaration)
{
    // A submenu belongs to its menu, declared before it; the others to the window.
    QWidget *parent = &m_window;
    // A submenu's place names a menu that must already be built, so its declaration must come
    // later in the list; otherwise parent is null and the assert fails.
    if (declaration.place && !declaration.place->menu.isEmpty())
        parent = m_menus.value(declaration.place->menu);
    Q_ASSERT(parent);
    QMenu *menu = declaration.sideBar ? new SideBarMenu(QString(), parent) : new QMenu(parent);
    menu->setObjectName(declaration.name + u"Menu"_s);
    m_menus.insert(declaration.name, menu);
    // Only a placed menu joins a container's contents and gets a holder; a context menu has
    // neither, so its title is marked on its own.
    if (declaration.place) {
        QList<Placed> &contents = m_contents[declaration.place->menu];
        // The order field is the count of entries before this one, and it breaks ties between
        // equal positions in layOut.
        contents.append({declaration.place->position, int(contents.size()), menu->menuAction()});
        m_holder.insert(menu->menuAction(), declaration.place->menu);
    }
    declaration.caption.bind(
        m_captions, [this, menu](const QString &text) { showCaption(menu->menuAction(), text); });
}

void CommandTable::buildCommand(Command command)
{
    Entry entry{{}, {}, nullptr};
    if (!command.group.isEmpty()) {
        // One QActionGroup per group name, made by the first command that names it.
        // ExclusiveOptional lets a group show no checked item, as when every checked() returns
        // false.
        QActionGroup *&group = m_groups[command.group];
        if (!group) {
            group = new QActionGroup(this);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        entry.group = group;
    }
    QList<QAction *> sharingCaption; // the items that show the command's own caption
    for (size_t i = 0; i < command.places.size(); ++i) {
        const Place &place = command.places[i];
        QMenu *menu = m_menus.value(place.menu);
        Q_ASSERT(menu);
        auto *item = new QAction(menu);
        // Only the first place gives the command's own item name and takes the shortcut.
        item->setObjectName(itemName(command.name, place.menu, i == 0));
        if (i == 0 && !command.shortcut.isEmpty())
            item->setShortcut(command.shortcut);
        // Every item starts as if nothing were selected, until the first updateStates.
        item->setEnabled(fits(command.needs, SelectionKind::None));
        // Only a command with a checked function gets checkable items: every radio item and every
        // toggle.
        item->setCheckable(bool(command.checked));
        if (entry.group)
            entry.group->addAction(item);
        QList<Placed> &contents = m_contents[place.menu];
        contents.append({place.position, int(contents.size()), item});
        m_holder.insert(item, place.menu);
        entry.items.append(item);
        // Items without a caption of their own gather in sharingCaption and share one binding of
        // the command's caption below.
        if (!place.caption.isSet()) {
            sharingCaption.append(item);
            continue;
        }
        // own is true only for the first place, so m_captionsInForce, read by caption(name), holds
        // the text of the command's own item.
        place.caption.bind(m_captions, [this, item, own = i == 0, name = command.name](const QString &text) {
            showCaption(item, text);
            if (own)
                m_captionsInForce.insert(name, text);
        });
    }
    if (!sharingCaption.isEmpty()) {
        // The command's caption is in force for the own item only when its first place has no
        // caption; otherwise the binding above records it.
        const bool own = !command.places.front().caption.isSet();
        command.caption.bind(
            m_captions, [this, sharingCaption, own, name = command.name](const QString &text) {
                for (QAction *item : sharingCaption)
                    showCaption(item, text);
                if (own)
                    m_captionsInForce.insert(name, text);
            });
    }
    // The command is moved into its entry only after the loop, which still reads its places, name
    // and caption.
    entry.command = std::move(command);
    m_entries.push_back(std::move(entry));
}

void CommandTable::layOut()
{
    for (auto it = m_contents.begin(); it != m_contents.end(); ++it) {
        QList<Placed> &contents = it.value();
        // Items sort by position, then by declaration order among equal positions.
        std::sort(contents.begin(), contents.end(), [](const Placed &a, const Placed &b) {
            return a.position != b.position ? a.position < b.position : a.order < b.order;
        });
        if (it.key().isEmpty())
            continue; // the menu bar, filled by fillMenuBar
        QMenu *menu = m_menus.value(it.key());
        for (qsizetype i = 0; i < contents.size(); ++i) {
            // A separator comes between neighbours whose tens differ: positions 10, 12 and 21 give
            // 1, 1 and 2, so only 21 gets one before it.
            if (i > 0 && contents[i].position / 10 != contents[i - 1].position / 10)
                menu->addSeparator();
            menu->addAction(contents[i].action);
        }
    }
    // The captions were bound before the items had their order, which decides the mnemonics.
    for (auto it = m_contents.cbegin(); it != m_contents.cend(); ++it)
        markMnemonics(it.key());
}

void CommandTable::showCaption(QAction *item, const QString &text)
{
    // The plain text is kept so markMnemonics can mark every caption of the menu again.
    m_shownCaptions.insert(item, text);
    const auto holder = m_holder.constFind(item);
    if (holder == m_holder.cend())
        item->setText(Mnemonics::marked({text}).front());
    else
        markMnemonics(*holder);
}

void CommandTable::markMnemonics(const QString &menu)
{
    // Every caption of the menu takes part: a caption that changes may take another's letter.
    const QList<Placed> &contents = m_contents.value(menu);
    // The captions follow the contents' order, which is the sorted order once layOut has run.
    QStringList captions;
    captions.reserve(contents.size());
    for (const Placed &placed : contents)
        captions.append(m_shownCaptions.value(placed.action));
    // The loop reads one marked text per caption, at the same index.
    const QStringList marked = Mnemonics::marked(captions);
    for (qsizetype i = 0; i < contents.size(); ++i) {
        if (contents[i].action->text() != marked[i])
            contents[i].action->setText(marked[i]);
    }
}

void CommandTable::fillMenuBar(QMenuBar &bar)
{
    // Reads the menu bar's list as layOut sorted it, so it is called after construction; the bar
    // gets no separators.
    for (const Placed &menu : m_contents.value(QString()))
        bar.addAction(menu.action);
    // F10 opens the first menu, as on other desktops; Alt and its letters come with the bar.
    auto *openFirst = new QShortcut(QKeySequence(Qt::Key_F10), &m_window);
    openFirst->setObjectName(u"openMenuBarShortcut"_s);
    // The bar is captured by reference, so it has to live as long as the window that owns the
    // shortcut.
    connect(openFirst, &QShortcut::activated, this, [&bar] {
        const QList<QAction *> menus = bar.actions();
        if (!menus.isEmpty())
            bar.setActiveAction(menus.front());
    });
}

// Nothing runs a handler until this is called; a second call would connect every item again.
void CommandTable::connectHandlers()
{
    for (const MenuDeclaration &declaration : m_menuDeclarations) {
        QMenu *menu = m_menus.value(declaration.name);
        // A menu's aboutToShow handler runs at the event boundary but, unlike a command, is not
        // followed by updateStates.
        if (declaration.aboutToShow)
            connect(menu, &QMenu::aboutToShow, this, [this, menu, handler = declaration.aboutToShow] {
                ::runHandler(m_dialogs, [menu, &handler] { handler(*menu); });
            });
    }
    for (const Entry &entry : m_entries) {
        for (QAction *item : entry.items) {
            // When a command has both, the toggled handler is connected and run is not; an item
            // with neither does nothing when triggered.
            if (entry.command.toggled)
                connect(
                    item, &QAction::triggered, this, [this, handler = entry.command.toggled](bool checked) {
                        runCommand([&handler, checked] { handler(checked); });
                    });
            else if (entry.command.run)
                connect(item, &QAction::triggered, this,
                    [this, handler = entry.command.run] { runCommand(handler); });
        }
    }
}

// A linear search by command name. An unknown name, or a command with no run handler such as a
// toggle, fails the assert and otherwise does nothing.
void CommandTable::run(const QString &name)
{
    const auto entry = std::find_if(
        m_entries.cbegin(), m_entries.cend(), [&name](const Entry &e) { return e.command.name == name; });
    Q_ASSERT(entry != m_entries.cend() && entry->command.run);
    if (entry != m_entries.cend() && entry->command.run)
        runCommand(entry->command.run);
}

void CommandTable::runCommand(const std::function<void()> &handler)
{
    // A failed handler leaves the state as far as it got; the items show that state.
    ::runHandler(m_dialogs, handler);
    // updateStates without a kind reuses the last selection given.
    updateStates();
}

void CommandTable::updateStates(SelectionKind selected)
{
    m_selected = selected;
    // The check mark icon is loaded at the first update, not at construction.
    if (m_checkMark.isNull())
        m_checkMark = checkMark();
    for (const Entry &entry : m_entries) {
        const bool enabled = fits(entry.command.needs, selected);
        // checked() is called once per command, so the command's own item and its twins always
        // agree.
        const std::optional<bool> checked
            = entry.command.checked ? std::optional(entry.command.checked()) : std::nullopt;
        for (QAction *item : entry.items) {
            item->setEnabled(enabled);
            if (!checked)
                continue;
            item->setChecked(*checked);
            // Only a checked item in a group shows the mark icon; a toggle shows its check state
            // alone.
            const QIcon icon = entry.group && *checked ? m_checkMark : QIcon();
            // The icon is set only when the item does not show that icon already.
            if (item->icon().cacheKey() != icon.cacheKey())
                item->setIcon(icon);
        }
    }
}

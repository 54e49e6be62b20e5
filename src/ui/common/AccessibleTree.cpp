/*
 * Extends Qt's accessibility tree so that a main window's own popup menus can be reached, and so
 * that window titles are announced again. install() sets up a factory that gives each QMainWindow
 * a WindowWithPopups, which lists its open own popups after its controls. The factory gives each
 * QMenu whose parent widget is a main window an OwnPopup, whose parent is that window or its
 * menu-bar item, and which builds a PopupItem for any action that has no interface yet. isOwnPopup
 * is the one test used both for the window's child list and by the Announcer, so the two agree on
 * which menus count. The Announcer filters the application's events: it sends ObjectCreated when
 * such a popup is shown, and NameChanged when any other top-level window is shown or renamed.
 */
#include "ui/common/AccessibleTree.h"

#include "core/language/Mnemonics.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// A menu of the window's own that no menu bar or menu leads to: the reader learns of it only
// through the window.
bool isOwnPopup(const QMenu *menu)
{
    // A hidden menu is never counted, so the window stops listing the popup as soon as it closes.
    if (!menu->isVisible())
        return false;
    // The menu's title action is tied to every bar or menu that holds it as an item; only such a
    // holder, not the menu itself, disqualifies it.
    const QList<QObject *> holders = menu->menuAction()->associatedObjects();
    return std::none_of(holders.cbegin(), holders.cend(), [menu](const QObject *holder) {
        return holder != menu && (qobject_cast<const QMenuBar *>(holder) || qobject_cast<const QMenu *>(holder));
    });
}

// A main window whose children are its controls and then its open popup menus.
class WindowWithPopups : public QAccessibleWidget
{
public:
    explicit WindowWithPopups(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    { }

    // The count follows whichever popups are open at the moment, so indexes past the controls hold
    // only while the same popups stay open.
    int childCount() const override { return QAccessibleWidget::childCount() + int(popups().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls)
            return QAccessibleWidget::child(index);
        // Indexes from the control count onward read the popup list. For example, with 3 controls
        // and one popup, index 3 is that popup and index 4 reads a null entry from value().
        return QAccessible::queryAccessibleInterface(popups().value(index - controls));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Popups are looked up first, so that their indexes come after the controls, as in
        // child(); any other child falls back to the widget's own lookup.
        const int index = child && child->object() ? int(popups().indexOf(child->object())) : -1;
        return index >= 0 ? QAccessibleWidget::childCount() + index : QAccessibleWidget::indexOfChild(child);
    }

private:
    QObjectList popups() const
    {
        QObjectList found;
        // Only direct children are searched, because the factory gives OwnPopup only to menus
        // whose parent widget is the main window.
        for (QMenu *menu : widget()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
            if (isOwnPopup(menu))
                found.append(menu);
        }
        return found;
    }
};

// An item of a window's own popup menu, read as an item of any menu.
class PopupItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Both pointers are guarded: once the menu or the action is destroyed, isValid turns false and
    // every accessor returns empty, null or an invalid state.
    PopupItem(QMenu *menu, QAction *action)
        : m_menu(menu)
        , m_action(action)
    { }

    bool isValid() const override { return m_menu && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    // An item that opens a submenu holds it.
    QAccessibleInterface *child(int index) const override
    {
        // childCount already checks isValid, so m_action->menu() is reached only while both
        // objects live.
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int childCount() const override { return isValid() && m_action->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && childCount() == 1 && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override { }
    QAccessible::Role role() const override
    {
        return m_action && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return Mnemonics::shown(m_action->text());
        if (kind == QAccessible::Accelerator) {
            // With no shortcut, the mnemonic from the "&" in the text is reported instead; for
            // example, "&Open" gives Alt+O.
            const QKeySequence key = m_action->shortcut().isEmpty() ? QKeySequence::mnemonic(m_action->text())
                                                                   : m_action->shortcut();
            return key.toString(QKeySequence::NativeText);
        }
        return {};
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // actionGeometry is in the menu's coordinates; the corner is mapped to the screen and the
        // size is kept, since readers work in screen coordinates.
        const QRect area = m_menu->actionGeometry(m_action);
        return QRect(m_menu->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m_action->isVisible() || !m_menu->isVisible();
        s.disabled = !m_action->isEnabled();
        s.focusable = m_action->isEnabled();
        // The menu's active (highlighted) action counts as both focused and hot-tracked, so a
        // reader follows the keyboard highlight.
        s.focused = s.hotTracked = m_menu->activeAction() == m_action;
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = m_action->menu() != nullptr;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; any other interface type gets null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        // Disabled items and separators offer no action, which matches doAction ignoring them.
        return isValid() && m_action->isEnabled() && !m_action->isSeparator() ? QStringList{pressAction()}
                                                                             : QStringList{};
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid() && m_action->isEnabled()) {
            // The popup is hidden before the action triggers, so the handler runs with the menu
            // already closed.
            m_menu->hide();
            m_action->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name != pressAction() || !isValid() || m_action->shortcut().isEmpty())
            return {};
        return {m_action->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

// A menu of a main window. Qt's menus find their parent only in a menu bar or menu; a popup of
// the window's own (the list's context menu) would answer the application, which lists no popup,
// so a reader never reached it. Its parent is the window that opened it, which lists it while it
// is open.
class OwnPopup : public QAccessibleWidget
{
public:
    explicit OwnPopup(QMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    { }

    QMenu *menu() const { return static_cast<QMenu *>(widget()); }
    // bar is used only after the holder is proved to be a menu bar or a menu that really lists the
    // title. In that case the menu is the child of the matching item at the title's index.
    QAccessibleInterface *parent() const override
    {
        // A menu of the menu bar is its item's child, as with Qt's own menus.
        QAction *title = menu()->menuAction();
        for (QObject *holder : title->associatedObjects()) {
            auto *bar = qobject_cast<QWidget *>(holder);
            if (holder != menu() && (qobject_cast<QMenuBar *>(holder) || qobject_cast<QMenu *>(holder))
                && bar->actions().contains(title)) {
                if (QAccessibleInterface *owner = QAccessible::queryAccessibleInterface(bar))
                    return owner->child(int(bar->actions().indexOf(title)));
            }
        }
        // An own popup has no such holder, so its parent is the main window, which lists it in
        // WindowWithPopups.
        return QAccessible::queryAccessibleInterface(menu()->parentWidget());
    }
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        QAction *action = menu()->actions().value(index);
        if (!action)
            return nullptr;
        // An interface already registered for the action is reused. Otherwise a PopupItem is made
        // and registered, and Qt's registry takes ownership of it, so later calls find it rather
        // than creating another.
        if (QAccessibleInterface *item = QAccessible::queryAccessibleInterface(action))
            return item;
        auto *item = new PopupItem(menu(), action);
        QAccessible::registerAccessibleInterface(item);
        return item;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // For a child that is not an action, qobject_cast gives null and indexOf gives -1.
        return child ? int(menu()->actions().indexOf(qobject_cast<QAction *>(child->object()))) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Qt passes screen coordinates, which are mapped into the menu before the hit test.
        QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? child(int(menu()->actions().indexOf(action))) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        QAction *active = menu()->activeAction();
        return active ? child(int(menu()->actions().indexOf(active))) : nullptr;
    }
};

// Qt calls the factory with a class name. Null leaves the object to Qt's other interfaces.
QAccessibleInterface *windowWithPopups(const QString &className, QObject *object)
{
    if (className == u"QMainWindow"_s && object->isWidgetType())
        return new WindowWithPopups(static_cast<QWidget *>(object));
    // The menus a main window holds itself: those of its menu bar and its own popups.
    auto *menu = qobject_cast<QMenu *>(object);
    // Menus of other windows and of dialogs keep Qt's own interface; menu-bar menus of a main
    // window also get OwnPopup, whose parent() handles them.
    if (className == u"QMenu"_s && menu && menu->parentWidget() && menu->parentWidget()->inherits("QMainWindow"))
        return new OwnPopup(menu);
    return nullptr;
}

class Announcer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // The filter sees every event in the application, so the cheap type test comes first;
        // nothing is sent while no accessibility client is active.
        if ((type != QEvent::Show && type != QEvent::WindowTitleChange) || !watched->isWidgetType()
            || !QAccessible::isActive())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // A title change of a hidden window sends nothing; its Show event announces it later.
        if (!widget->isWindow() || !widget->isVisible())
            return false;
        auto *menu = qobject_cast<QMenu *>(widget);
        // An own popup is announced as a new object in the window; other menus send nothing.
        if (menu && type == QEvent::Show && isOwnPopup(menu)) {
            // The window has a new child: the reader adds it to its tree.
            QAccessibleEvent created(menu, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        } else if (!menu) {
            QAccessibleEvent renamed(widget, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
        // The filter only observes, so events always go on to their target.
        return false;
    }
};

} // namespace

void AccessibleTree::install()
{
    static bool installed = false;
    // Without an application the flag stays unset, so a later call can still install; the filter
    // is owned by qApp.
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(windowWithPopups);
    qApp->installEventFilter(new Announcer(qApp));
}

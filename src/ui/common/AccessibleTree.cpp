#include "ui/common/AccessibleTree.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace {

// A menu of the window's own that no menu bar or menu leads to: the reader learns of it only
// through the window.
bool isOwnPopup(const QMenu *menu)
{
    if (!menu->isVisible())
        return false;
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

    int childCount() const override { return QAccessibleWidget::childCount() + int(popups().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls)
            return QAccessibleWidget::child(index);
        return QAccessible::queryAccessibleInterface(popups().value(index - controls));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int index = child && child->object() ? int(popups().indexOf(child->object())) : -1;
        return index >= 0 ? QAccessibleWidget::childCount() + index : QAccessibleWidget::indexOfChild(child);
    }

private:
    QObjectList popups() const
    {
        QObjectList found;
        for (QMenu *menu : widget()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
            if (isOwnPopup(menu))
                found.append(menu);
        }
        return found;
    }
};

QAccessibleInterface *windowWithPopups(const QString &className, QObject *object)
{
    if (className == u"QMainWindow"_s && object->isWidgetType())
        return new WindowWithPopups(static_cast<QWidget *>(object));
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
        if ((type != QEvent::Show && type != QEvent::WindowTitleChange) || !watched->isWidgetType()
            || !QAccessible::isActive())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || !widget->isVisible())
            return false;
        auto *menu = qobject_cast<QMenu *>(widget);
        if (menu && type == QEvent::Show && isOwnPopup(menu)) {
            // The window has a new child: the reader adds it to its tree.
            QAccessibleEvent created(menu, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        } else if (!menu) {
            QAccessibleEvent renamed(widget, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
        return false;
    }
};

} // namespace

void AccessibleTree::install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(windowWithPopups);
    qApp->installEventFilter(new Announcer(qApp));
}

/*
 * Scales the placed controls of a fixed-pixel window, and the window itself, so that their texts
 * fit the desktop font. install() makes a FontFit that is the window's child and event filter. At
 * construction it records the geometry of every control no layout manages and, for a fixed-size
 * window, that size. fit() applies those recorded rectangles again, scaled by scales(), on each
 * show or font change. With the designed font the scale is 1, so the rectangles come back as
 * designed.
 */
#include "ui/common/FontFit.h"

#include "ui/common/AppFont.h"
#include "ui/common/ElidedLabel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLayout>

#include <algorithm>
#include <cmath>

namespace {

bool placedByLayout(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

// A text that must be seen whole on one line: elided and wrapped labels fit any width.
bool showsWholeText(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return !label->text().isEmpty() && !label->wordWrap() && !qobject_cast<ElidedLabel *>(widget);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return !button->text().isEmpty();
    return false;
}

} // namespace

FontFit *FontFit::install(QWidget *window)
{
    auto *fit = new FontFit(window);
    window->installEventFilter(fit);
    fit->fit();
    return fit;
}

FontFit::FontFit(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_designedSize(window->minimumSize() == window->maximumSize() ? window->size() : QSize())
    , m_designed(designedGeometry(window))
{ }

QHash<QWidget *, QRect> FontFit::designedGeometry(QWidget *root)
{
    QHash<QWidget *, QRect> designed;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // Widgets of other windows (dialogs parented here) are left out, because widget->window()
        // must be this window.
        if (!widget->isWindow() && widget->window() == root->window() && !placedByLayout(widget))
            designed.insert(widget, widget->geometry());
    }
    return designed;
}

QSizeF FontFit::scales(QWidget *root, const QHash<QWidget *, QRect> &designed)
{
    double x = 1;
    double y = 1;
    for (auto it = designed.cbegin(); it != designed.cend(); ++it) {
        QWidget *widget = it.key();
        if (!root->isAncestorOf(widget) || !showsWholeText(widget) || it->isEmpty())
            continue;
        const QSize needed = widget->sizeHint();
        x = std::max(x, double(needed.width()) / it->width());
        // Each rectangle scales by the largest ratio found; for example, a place 60 wide whose
        // text needs 75 makes x at least 1.25.
        y = std::max(y, double(needed.height()) / it->height());
    }
    return {x, y};
}

void FontFit::fit()
{
    // Resizing can raise window events that reach fit again; the flag makes such a nested call
    // return at once.
    if (m_fitting)
        return;
    m_fitting = true;
    const QSizeF scale = AppFont::usesDesktop() ? scales(m_window, m_designed) : QSizeF(1, 1);
    const auto scaled = [&scale](const QRect &r) {
        // Edges are scaled instead of sizes, so controls that touch in the design still touch
        // after rounding. For example, at 1.25 a rectangle with left 10 and width 30 becomes left
        // 13, right 50, width 37.
        const int left = int(std::lround(r.left() * scale.width()));
        const int top = int(std::lround(r.top() * scale.height()));
        return QRect(left, top, int(std::lround((r.left() + r.width()) * scale.width())) - left,
            int(std::lround((r.top() + r.height()) * scale.height())) - top);
    };
    for (auto it = m_designed.cbegin(); it != m_designed.cend(); ++it)
        it.key()->setGeometry(scaled(*it));
    if (m_designedSize.isValid()) {
        const QSize size = scaled(QRect(QPoint(), m_designedSize)).size();
        // A window on show stays centred where it was placed.
        const QPoint centre = m_window->geometry().center();
        const bool grows = size != m_window->size();
        m_window->setFixedSize(size);
        // A visible window that changed size is shifted by the move of its centre, so it stays
        // centred.
        if (grows && m_window->isVisible())
            m_window->move(m_window->pos() + centre - m_window->geometry().center());
    }
    m_fitting = false;
}

bool FontFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::FontChange))
        fit();
    return QObject::eventFilter(watched, event);
}

#include "ui/common/FramePlacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

FramePlacement::FramePlacement(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    window.installEventFilter(this);
}

void FramePlacement::keep(QWidget &window)
{
    if (!window.findChild<FramePlacement *>(QString(), Qt::FindDirectChildrenOnly))
        new FramePlacement(window);
}

bool FramePlacement::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the native window is mapped. Its size is given first, so that
    // mapping it does not set its geometry again, which would place the client area instead.
    if (watched == &m_window && event->type() == QEvent::Show && !event->spontaneous()
        && m_window.testAttribute(Qt::WA_Moved)) {
        if (QWindow *native = m_window.windowHandle()) {
            native->resize(m_window.size());
            native->setFramePosition(m_window.pos());
        }
    }
    return false;
}

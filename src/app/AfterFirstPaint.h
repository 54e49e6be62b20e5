#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs a step once a window has painted for the first time (queued, so that painting reaches
// the screen first), or before the first input or close event reaches the program when that
// comes sooner: work that is not needed to show the window waits until it is on screen, and
// no command can run before it is done.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *window, std::function<void()> step)
        : QObject(window)
        , m_window(window)
        , m_step(std::move(step))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (!m_queued && watched->isWidgetType()
                && static_cast<QWidget *>(watched)->window() == m_window) {
                m_queued = true;
                QTimer::singleShot(0, this, [this] { run(); });
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::Close:
            run();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void run()
    {
        if (!m_step)
            return;
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> step = std::move(m_step);
        m_step = nullptr;
        deleteLater();
        step();
    }

    QWidget *m_window;
    std::function<void()> m_step;
    bool m_queued = false;
};

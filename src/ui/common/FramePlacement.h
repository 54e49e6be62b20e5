#pragma once

#include <QObject>

class QWidget;

// Puts a top-level window's frame, not its client area, at the position it was moved to, as
// the stored and designed positions mean. Before the window manager has framed a window Qt
// cannot tell the frame from the client, and may ask for the client area to go there; the
// window is placed again each time it is shown, by its frame position (the window manager adds
// the frame below and right of it).
class FramePlacement : public QObject
{
    Q_OBJECT

public:
    // Once per window; later calls do nothing.
    static void keep(QWidget &window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FramePlacement(QWidget &window);

    QWidget &m_window;
};

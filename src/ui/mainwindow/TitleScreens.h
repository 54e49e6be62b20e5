#pragma once

#include "core/snapshots/SnapshotQueue.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

struct AppContext;
class PreviewPane;
class QMainWindow;
class RomListView;

// The title screens of the listed games: the preview pane beside the list (the window grows
// for it, and is as before without it), the pictures in the list's tooltips while it shows, and
// the queue that makes them in the background. The queue runs only while the pane shows, and
// never before start().
class TitleScreens : public QObject
{
    Q_OBJECT

public:
    // Shows the pane at once when the settings say so.
    TitleScreens(AppContext &context, QMainWindow &window, RomListView &list, QString helper = {},
        QString cacheFolder = {});
    ~TitleScreens() override;

    // The window is on screen: pictures may be made from now on.
    void start();

    bool isShown() const { return m_shown; }
    // Shows or hides the pane, and stores the choice.
    void setShown(bool shown);
    bool isLarge() const { return m_large; }
    // Pictures at twice their size, stored.
    void setLarge(bool large);

    // The picture of a ROM (a path) when one was made, looked up by the ROM's bytes when the
    // queue has not met it: empty otherwise.
    QString cachedPicture(const QString &path) const;

    SnapshotQueue &queue() { return m_queue; }
    PreviewPane *pane() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach();
    void updateEnabled();
    void listChanged();
    void selectionChanged();
    void sendVisible();
    void pictureReady(const QString &path, const QString &picturePath);
    bool showTooltip(QEvent *event);

    AppContext &m_context;
    QMainWindow &m_window;
    RomListView &m_list;
    QString m_cacheFolder;
    SnapshotQueue m_queue;
    QPointer<PreviewPane> m_pane;
    QTimer m_visibleSoon;
    bool m_started = false;
    bool m_shown = false;
    QSize m_sizeWithoutPane; // the window before the pane came, given back when it goes
    bool m_large = false;
    QString m_shownPath; // the game in the pane
};

#pragma once

#include "core/common/FileStamp.h"
#include "core/snapshots/SnapshotCache.h"
#include "core/snapshots/SnapshotService.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <optional>

// Makes the title screen pictures of a folder's games in the background, one at a time: the
// selected game first, then the rows in view, then the rest of the folder in list order. Each
// ROM is read and hashed on a thread of its own, which never waits for the helper: a picture
// already in the cache is ready at once (the selected game's too while the helper is busy), the
// others are made by the helper program, one at a time. Files that are no Game Boy ROM, or that
// the helper cannot picture, get none, and nothing is said. Nothing happens before
// setEnabled(true).
class SnapshotQueue : public QObject
{
    Q_OBJECT

public:
    // The helper beside the running executable (as installed in bin/), else on the PATH.
    static QString defaultHelper();

    SnapshotQueue(QString helper, QString cacheFolder, QObject *parent = nullptr);
    ~SnapshotQueue() override;

    // While disabled nothing new is started (what runs finishes, and its picture is still
    // announced) and the helper ends.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The folder listed (ending with a separator) and its entries' names in list order. Every
    // change of folder, selection or rows in view reorders the queue at once.
    void setFolder(const QString &folder, const QStringList &names);
    void setSelected(const QString &name);
    void setVisible(const QStringList &names);

    // The picture of an entry of the folder, when it is known to be made (a stat, no reading);
    // empty otherwise.
    QString picture(const QString &name) const;
    // Every entry of the folder has been looked at.
    bool isDone() const;

Q_SIGNALS:
    // The picture of the file at `path` (folder + name) is at `picturePath`.
    void pictureReady(const QString &path, const QString &picturePath);
    // Every entry of the current folder has been looked at.
    void finished();

private:
    enum class State
    {
        Picture,
        NoPicture,
    };
    struct Known
    {
        FileStamp stamp;
        QString key; // empty for a file that is no ROM
        State state;
    };
    struct Reading
    {
        QString path;
        FileStamp stamp;
        QString key;
        QByteArray rom; // only when the cache has no answer yet
    };

    bool isKnown(const QString &path) const;
    bool isPending(const QString &path) const;
    bool isWanted(const QString &path) const { return !isKnown(path) && !isPending(path); }
    QString nextPath();
    bool isIdle() const;
    void pump();
    void startReading(const QString &path);
    void readingDone(const Reading &reading);
    void answered(SnapshotService::Answer answer);
    void record(const QString &path, const FileStamp &stamp, const QString &key, State state);

    SnapshotCache m_cache;
    SnapshotService m_service;
    QThreadPool m_readers;
    QTimer m_pumpSoon;
    bool m_enabled = false;
    bool m_prepared = false;
    bool m_cacheWritable = true;
    bool m_reading = false;
    bool m_finishedSaid = false;
    int m_lostHelpers = 0; // in a row

    QString m_folder;
    QStringList m_names;
    qsizetype m_cursor = 0; // entries before it have been looked at
    QString m_selected;
    QStringList m_visible;
    QHash<QString, Known> m_known; // by path
    QString m_readingPath; // while the thread reads it
    std::optional<Reading> m_waiting; // read, for the helper once it is free
    Reading m_current; // while the helper makes its picture
};

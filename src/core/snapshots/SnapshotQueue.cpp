/*
 * Makes title screen pictures in the background, one ROM at a time. Each setter restarts a
 * zero-interval single-shot timer, so several changes in one event-loop turn lead to a single
 * pump(). pump() hands a ROM that is already read to the helper service, and starts reading the
 * next path on the one-thread pool. readingDone() either records an answer the cache already has
 * or parks the ROM in m_waiting. answered() records what the helper gave and pumps again. m_known
 * keeps each path's file stamp, so a file that changes is looked at again.
 */
#include "core/snapshots/SnapshotQueue.h"

#include "core/common/NativeNames.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <optional>
#include <sys/stat.h>

namespace {

const QString HelperName = QStringLiteral("palvoreen-snapshot");
// Helpers lost one after another: it cannot be started, or something is wrong with it.
constexpr int LostHelpersBeforeGivingUp = 3;

// Absent when stat fails, for example when the file is gone.
std::optional<FileStamp> stampOf(const QString &path)
{
    struct stat info;
    if (::stat(NativeNames::encode(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp::of(info);
}

} // namespace

QString SnapshotQueue::defaultHelper()
{
    // When neither this path is executable nor the PATH search finds the helper, this path is
    // still returned.
    const QString beside = QCoreApplication::applicationDirPath() + u'/' + HelperName;
    if (QFileInfo(beside).isExecutable())
        return beside;
    const QString found = QStandardPaths::findExecutable(HelperName);
    return found.isEmpty() ? beside : found;
}

SnapshotQueue::SnapshotQueue(QString helper, QString cacheFolder, QObject *parent)
    : QObject(parent)
    , m_cache(std::move(cacheFolder))
    , m_service(std::move(helper))
{
    // One thread: since m_reading allows only one reading at a time anyway, the reads stay in
    // queue order.
    m_readers.setMaxThreadCount(1);
    m_readers.setThreadPriority(QThread::LowPriority);
    connect(&m_service, &SnapshotService::answered, this, &SnapshotQueue::answered);
    // Changes made together (a folder, its selection, its rows in view) are taken together.
    m_pumpSoon.setSingleShot(true);
    m_pumpSoon.setInterval(0);
    connect(&m_pumpSoon, &QTimer::timeout, this, &SnapshotQueue::pump);
}

SnapshotQueue::~SnapshotQueue()
{
    // Workers capture this and queue calls to it, so the pool must be empty before the object goes
    // away.
    m_readers.waitForDone();
}

void SnapshotQueue::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // A busy helper is left running; answered() stops it once its answer arrives while disabled.
    if (!enabled && !m_service.busy())
        m_service.stop();
    m_pumpSoon.start();
}

void SnapshotQueue::setFolder(const QString &folder, const QStringList &names)
{
    m_folder = folder;
    m_names = names;
    m_cursor = 0;
    m_selected.clear();
    m_visible.clear();
    m_pumpSoon.start();
}

void SnapshotQueue::setSelected(const QString &name)
{
    m_selected = name;
    m_pumpSoon.start();
}

void SnapshotQueue::setVisible(const QStringList &names)
{
    m_visible = names;
    m_pumpSoon.start();
}

QString SnapshotQueue::picture(const QString &name) const
{
    const QString path = m_folder + name;
    const auto known = m_known.constFind(path);
    // A file changed since it was looked at shows no picture until it is looked at again.
    if (known == m_known.cend() || known->state != State::Picture || stampOf(path) != known->stamp)
        return {};
    return m_cache.hasPicture(known->key) ? m_cache.picturePath(known->key) : QString();
}

bool SnapshotQueue::isDone() const
{
    if (!isIdle())
        return false;
    // Entries before the cursor were known when it passed them.
    for (qsizetype i = m_cursor; i < m_names.size(); ++i) {
        if (!isKnown(m_folder + m_names[i]))
            return false;
    }
    return true;
}

bool SnapshotQueue::isIdle() const
{
    return !m_reading && !m_waiting && !m_service.busy();
}

bool SnapshotQueue::isKnown(const QString &path) const
{
    const auto known = m_known.constFind(path);
    if (known == m_known.cend())
        return false;
    // A file that is gone was looked at when it went; a changed one is looked at again.
    const std::optional<FileStamp> stamp = stampOf(path);
    // A file that no longer exists counts as known, so it never holds up isDone().
    return !stamp || *stamp == known->stamp;
}

bool SnapshotQueue::isPending(const QString &path) const
{
    return (m_reading && path == m_readingPath) || (m_waiting && path == m_waiting->path)
        || (m_service.busy() && path == m_current.path);
}

QString SnapshotQueue::nextPath()
{
    // Order of priority: the selected entry, then the rows in view, then the list from the cursor.
    if (!m_selected.isEmpty() && isWanted(m_folder + m_selected))
        return m_folder + m_selected;
    for (const QString &name : std::as_const(m_visible)) {
        if (isWanted(m_folder + name))
            return m_folder + name;
    }
    for (qsizetype i = m_cursor; i < m_names.size(); ++i) {
        const QString path = m_folder + m_names[i];
        if (isKnown(path)) {
            // The cursor only passes a leading run of known entries. A known entry behind a
            // pending one is checked again on the next call.
            if (i == m_cursor)
                ++m_cursor;
        } else if (!isPending(path)) {
            return path;
        }
    }
    return {};
}

void SnapshotQueue::pump()
{
    // Stopped while disabled, after the cache folder could not be made or written, and after three
    // helpers lost in a row.
    if (!m_enabled || !m_cacheWritable || m_lostHelpers >= LostHelpersBeforeGivingUp)
        return;
    if (!m_prepared) {
        m_prepared = true;
        m_cacheWritable = m_cache.prepare();
        if (!m_cacheWritable)
            return;
    }
    // A ROM read ahead gives way to a newly selected game (it is read again later).
    const QString selected = m_selected.isEmpty() ? QString() : m_folder + m_selected;
    // For example, when the reader parked game A and game B is then selected and not yet known, A
    // is dropped. B is read next, and A is read again later.
    if (m_waiting && !selected.isEmpty() && m_waiting->path != selected && isWanted(selected))
        m_waiting.reset();
    if (m_waiting && !m_service.busy()) {
        m_current = *std::exchange(m_waiting, std::nullopt);
        m_service.request(m_current.rom, m_cache.picturePath(m_current.key));
        // The bytes are not kept in m_current; answered() only needs its path, stamp and key.
        m_current.rom.clear();
    }
    // At most one ROM waits for the helper, so at most two are held.
    if (!m_reading && !m_waiting) {
        const QString path = nextPath();
        if (!path.isEmpty()) {
            // New work begins, so finished() is emitted again when it ends.
            m_finishedSaid = false;
            startReading(path);
        }
    }
    if (isIdle()) {
        m_service.stop();
        if (!m_folder.isEmpty() && !m_finishedSaid) {
            m_finishedSaid = true;
            Q_EMIT finished();
        }
    }
}

void SnapshotQueue::startReading(const QString &path)
{
    m_reading = true;
    m_readingPath = path;
    // The thread gets its own copy of the cache and never touches the queue's members.
    const SnapshotCache cache = m_cache;
    m_readers.start([this, path, cache] {
        Reading reading;
        reading.path = path;
        // The state before the reading: a change during it shows as a change later.
        reading.stamp = stampOf(path).value_or(FileStamp{});
        if (std::optional<QByteArray> rom = SnapshotCache::romBytes(path)) {
            reading.key = SnapshotCache::keyOf(*rom);
            // The bytes are kept only when the cache holds neither a picture nor a no-picture
            // marker.
            if (!cache.hasPicture(reading.key) && !cache.hasNoPicture(reading.key))
                reading.rom = std::move(*rom);
        }
        // Queued, so readingDone runs on the queue's own thread.
        QMetaObject::invokeMethod(
            this, [this, reading = std::move(reading)] { readingDone(reading); }, Qt::QueuedConnection);
    });
}

void SnapshotQueue::readingDone(const Reading &reading)
{
    m_reading = false;
    m_readingPath.clear();
    if (reading.key.isEmpty()) {
        // An empty key means the file could not be read or is no Game Boy ROM.
        record(reading.path, reading.stamp, {}, State::NoPicture);
    } else if (reading.rom.isEmpty()) {
        // The cache already held a picture or a marker when the thread looked.
        const bool made = m_cache.hasPicture(reading.key);
        record(reading.path, reading.stamp, reading.key, made ? State::Picture : State::NoPicture);
        if (made)
            Q_EMIT pictureReady(reading.path, m_cache.picturePath(reading.key));
    } else if (m_enabled) {
        m_waiting = reading;
    }
    // Disabled meanwhile: the ROM is read again next time.
    pump();
}

void SnapshotQueue::answered(SnapshotService::Answer answer)
{
    const Reading current = std::exchange(m_current, Reading{});
    // Counts only losses in a row; any other answer resets it to zero.
    m_lostHelpers = answer == SnapshotService::Answer::Lost ? m_lostHelpers + 1 : 0;
    switch (answer) {
    case SnapshotService::Answer::Picture:
        if (m_cache.hasPicture(current.key)) {
            record(current.path, current.stamp, current.key, State::Picture);
            Q_EMIT pictureReady(current.path, m_cache.picturePath(current.key));
            break;
        }
        // The helper answered Picture, yet no non-empty file is there. This is recorded for the
        // session but not marked in the cache.
        record(current.path, current.stamp, current.key, State::NoPicture);
        break;
    case SnapshotService::Answer::NoPicture:
        m_cache.markNoPicture(current.key);
        record(current.path, current.stamp, current.key, State::NoPicture);
        break;
    case SnapshotService::Answer::Unwritable:
        // A cache that takes no picture takes none of the others either.
        m_cacheWritable = false;
        break;
    case SnapshotService::Answer::Lost:
        // Not marked in the cache: this session only.
        record(current.path, current.stamp, current.key, State::NoPicture);
        break;
    }
    if (!m_enabled)
        m_service.stop();
    pump();
}

void SnapshotQueue::record(const QString &path, const FileStamp &stamp, const QString &key, State state)
{
    // Replaces any earlier entry for the path.
    m_known.insert(path, Known{stamp, key, state});
}

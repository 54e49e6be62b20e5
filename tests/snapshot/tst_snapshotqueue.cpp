#include "Fixtures.h"
#include "GbTestRom.h"
#include "Waits.h"
#include "core/snapshots/SnapshotQueue.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// The background queue of title screen pictures, with the real helper.
class TestSnapshotQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void picturesOfAFolder();
    void nothingBeforeEnabled();
    void selectionFirstThenViewThenFolder();
    void cachedPicturesNeedNoHelper();
    void cachedPictureDoesNotWaitForTheHelper();
    void changedFileIsMadeAgain();

private:
    // Golf.gb in the ROM folder, its picture in the cache (made by a queue that is gone since).
    void makeGolfPicture();
    QString romFolder() const { return m_dir.path() + u"/roms/"_s; }
    QString cacheFolder() const { return m_dir.path() + u"/cache/snapshots"_s; }
    QStringList pictures() const
    {
        return QDir(cacheFolder()).entryList({u"*.png"_s}, QDir::Files, QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> m_tempDir;
    QDir m_dir;
};

namespace {

// Waits (up to 30 s) for the queue to look at every entry.
bool waitUntilDone(SnapshotQueue &queue, QSignalSpy &finished)
{
    return QTest::qWaitFor([&] { return !finished.isEmpty(); }, 30000) && queue.isDone();
}

QStringList readyNames(const QSignalSpy &ready)
{
    QStringList names;
    for (const QList<QVariant> &signal : ready)
        names.append(QFileInfo(signal.at(0).toString()).fileName());
    return names;
}

} // namespace

void TestSnapshotQueue::makeGolfPicture()
{
    Fixtures::writeFile(romFolder() + u"Golf.gb"_s, GbTestRom::stripes("GOLF"));
    SnapshotQueue queue(QStringLiteral(SNAPSHOT_HELPER), cacheFolder());
    QSignalSpy finished(&queue, &SnapshotQueue::finished);
    queue.setFolder(romFolder(), {u"Golf.gb"_s});
    queue.setEnabled(true);
    QVERIFY(waitUntilDone(queue, finished));
}

void TestSnapshotQueue::init()
{
    m_tempDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tempDir->isValid());
    m_dir.setPath(m_tempDir->path());
    QVERIFY(m_dir.mkpath(u"roms"_s));
}

// A picture for every game, one cache file for a ZIP and its plain twin, none (and no message)
// for what is no game.
void TestSnapshotQueue::picturesOfAFolder()
{
    const QByteArray game = GbTestRom::stripes("GOLF");
    Fixtures::writeFile(romFolder() + u"Golf.gb"_s, game);
    Fixtures::writeZip(romFolder() + u"Golf.zip"_s, {{"Golf.gb", game}});
    Fixtures::writeFile(romFolder() + u"Blank.gb"_s, GbTestRom::blankScreen("BLANK"));
    Fixtures::writeFile(romFolder() + u"Noise.gb"_s, GbTestRom::randomBytes(32768, 5));
    Fixtures::writeFile(romFolder() + u"Short.gb"_s, game.left(0x100));
    Fixtures::writeZip(romFolder() + u"Two.zip"_s, {{"a.gb", game}, {"b.gb", game}});
    // A pipe would keep a reader waiting for a writer: skipped.
    QCOMPARE(::mkfifo(QFile::encodeName(romFolder() + u"Pipe.gb"_s).constData(), 0600), 0);
    const QStringList names = {u"Blank.gb"_s, u"Golf.gb"_s, u"Golf.zip"_s, u"Noise.gb"_s, u"Pipe.gb"_s,
        u"Short.gb"_s, u"Two.zip"_s};

    SnapshotQueue queue(QStringLiteral(SNAPSHOT_HELPER), cacheFolder());
    QSignalSpy ready(&queue, &SnapshotQueue::pictureReady);
    QSignalSpy finished(&queue, &SnapshotQueue::finished);
    queue.setFolder(romFolder(), names);
    queue.setEnabled(true);
    QVERIFY(waitUntilDone(queue, finished));

    QCOMPARE(readyNames(ready), (QStringList{u"Blank.gb"_s, u"Golf.gb"_s, u"Golf.zip"_s}));
    QCOMPARE(ready.at(1).at(1), ready.at(2).at(1));
    QCOMPARE(pictures().size(), 2);
    QCOMPARE(queue.picture(u"Golf.zip"_s), ready.at(1).at(1).toString());
    QCOMPARE(queue.picture(u"Blank.gb"_s), ready.at(0).at(1).toString());
    for (const QString &none : {u"Noise.gb"_s, u"Pipe.gb"_s, u"Short.gb"_s, u"Two.zip"_s, u"Missing.gb"_s})
        QCOMPARE(queue.picture(none), QString());
}

void TestSnapshotQueue::nothingBeforeEnabled()
{
    Fixtures::writeFile(romFolder() + u"Golf.gb"_s, GbTestRom::stripes("GOLF"));
    SnapshotQueue queue(QStringLiteral(SNAPSHOT_HELPER), cacheFolder());
    QSignalSpy ready(&queue, &SnapshotQueue::pictureReady);
    QSignalSpy finished(&queue, &SnapshotQueue::finished);
    queue.setFolder(romFolder(), {u"Golf.gb"_s});
    queue.setSelected(u"Golf.gb"_s);
    queue.setVisible({u"Golf.gb"_s});
    Waits::settle(Waits::ProcessStartMs);
    QVERIFY(ready.isEmpty());
    QVERIFY(finished.isEmpty());
    QVERIFY(!QFileInfo::exists(cacheFolder()));

    queue.setEnabled(true);
    QVERIFY(ready.wait(30000));
    QCOMPARE(
        QFileInfo(cacheFolder()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// The selected game, then the rows in view, then the rest in list order; a new selection made
// while a picture is being made comes next.
void TestSnapshotQueue::selectionFirstThenViewThenFolder()
{
    QStringList names;
    for (const char *title : {"A", "B", "C", "D", "E", "F"}) {
        names.append(QString::fromLatin1(title) + u".gb"_s);
        Fixtures::writeFile(romFolder() + names.last(), GbTestRom::stripes(title));
    }
    SnapshotQueue queue(QStringLiteral(SNAPSHOT_HELPER), cacheFolder());
    QSignalSpy ready(&queue, &SnapshotQueue::pictureReady);
    QSignalSpy finished(&queue, &SnapshotQueue::finished);
    connect(&queue, &SnapshotQueue::pictureReady, this, [&queue](const QString &path) {
        if (path.endsWith(u"/E.gb"))
            queue.setSelected(u"F.gb"_s);
    });
    queue.setFolder(romFolder(), names);
    queue.setSelected(u"E.gb"_s);
    queue.setVisible({u"C.gb"_s, u"D.gb"_s});
    queue.setEnabled(true);
    QVERIFY(waitUntilDone(queue, finished));
    QCOMPARE(
        readyNames(ready), (QStringList{u"E.gb"_s, u"F.gb"_s, u"C.gb"_s, u"D.gb"_s, u"A.gb"_s, u"B.gb"_s}));

    // Another folder starts over with its own selection.
    QVERIFY(m_dir.mkpath(u"other"_s));
    const QString other = m_dir.path() + u"/other/"_s;
    Fixtures::writeFile(other + u"X.gb"_s, GbTestRom::stripes("X"));
    Fixtures::writeFile(other + u"Y.gb"_s, GbTestRom::stripes("Y"));
    ready.clear();
    finished.clear();
    queue.setFolder(other, {u"X.gb"_s, u"Y.gb"_s});
    queue.setSelected(u"Y.gb"_s);
    QVERIFY(waitUntilDone(queue, finished));
    QCOMPARE(readyNames(ready), (QStringList{u"Y.gb"_s, u"X.gb"_s}));
}

// After a restart the cache answers: pictures are ready without the helper (here a missing
// one), and a game the cache does not know simply gets none.
void TestSnapshotQueue::cachedPicturesNeedNoHelper()
{
    makeGolfPicture();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pictures().size(), 1);
    // The same game under another name, zipped, and a new game.
    Fixtures::writeZip(romFolder() + u"Renamed.zip"_s, {{"Renamed.gb", GbTestRom::stripes("GOLF")}});
    Fixtures::writeFile(romFolder() + u"New.gb"_s, GbTestRom::stripes("NEW"));
    SnapshotQueue queue(m_dir.path() + u"/no-such-helper"_s, cacheFolder());
    QSignalSpy ready(&queue, &SnapshotQueue::pictureReady);
    QSignalSpy finished(&queue, &SnapshotQueue::finished);
    queue.setFolder(romFolder(), {u"Golf.gb"_s, u"New.gb"_s, u"Renamed.zip"_s});
    queue.setEnabled(true);
    QVERIFY(waitUntilDone(queue, finished));
    QCOMPARE(readyNames(ready), (QStringList{u"Golf.gb"_s, u"Renamed.zip"_s}));
    QCOMPARE(queue.picture(u"New.gb"_s), QString());
    QCOMPARE(pictures().size(), 1);
}

// While the helper makes one picture, a game whose picture is in the cache is ready at once.
void TestSnapshotQueue::cachedPictureDoesNotWaitForTheHelper()
{
    makeGolfPicture();
    if (QTest::currentTestFailed())
        return;
    // The game without a title screen runs for 12 s of game time before its picture is taken.
    Fixtures::writeFile(romFolder() + u"Blank.gb"_s, GbTestRom::blankScreen("BLANK"));
    SnapshotQueue queue(QStringLiteral(SNAPSHOT_HELPER), cacheFolder());
    QSignalSpy ready(&queue, &SnapshotQueue::pictureReady);
    QSignalSpy finished(&queue, &SnapshotQueue::finished);
    queue.setFolder(romFolder(), {u"Blank.gb"_s, u"Golf.gb"_s});
    queue.setSelected(u"Blank.gb"_s);
    queue.setEnabled(true);
    QVERIFY(waitUntilDone(queue, finished));
    QCOMPARE(readyNames(ready), (QStringList{u"Golf.gb"_s, u"Blank.gb"_s}));
}

// A file replaced by another game under the same name is looked at again.
void TestSnapshotQueue::changedFileIsMadeAgain()
{
    const QString path = Fixtures::writeFile(romFolder() + u"Golf.gb"_s, GbTestRom::stripes("GOLF"));
    SnapshotQueue queue(QStringLiteral(SNAPSHOT_HELPER), cacheFolder());
    QSignalSpy ready(&queue, &SnapshotQueue::pictureReady);
    QSignalSpy finished(&queue, &SnapshotQueue::finished);
    queue.setFolder(romFolder(), {u"Golf.gb"_s});
    queue.setEnabled(true);
    QVERIFY(waitUntilDone(queue, finished));
    const QString first = queue.picture(u"Golf.gb"_s);
    QVERIFY(!first.isEmpty());

    QFile::remove(path);
    Fixtures::writeFile(path, GbTestRom::stripes("GOLF", 5));
    QCOMPARE(queue.picture(u"Golf.gb"_s), QString());
    ready.clear();
    queue.setSelected(u"Golf.gb"_s);
    QVERIFY(ready.wait(30000));
    QCOMPARE(ready.at(0).at(0).toString(), path);
    QVERIFY(ready.at(0).at(1).toString() != first);
    QCOMPARE(queue.picture(u"Golf.gb"_s), ready.at(0).at(1).toString());
}

QTEST_GUILESS_MAIN(TestSnapshotQueue)
#include "tst_snapshotqueue.moc"

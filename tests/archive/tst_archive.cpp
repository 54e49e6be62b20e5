#include "Fixtures.h"
#include "archive/ZipExtractor.h"
#include "archive/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace Qt::StringLiterals;
using ZipWriter::Status;

// Compressing and extracting through libzip.
class TestArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionCheck_data();
    void versionCheck();
    void levelOption_data();
    void levelOption();
    void compressNewArchive();
    void compressKeepsFolderNames();
    void updateMode();
    void nothingToDo();
    void failedWriteReportsNothing();
    void extractFlattensAndReplaces();
};

void TestArchive::versionCheck_data()
{
    QTest::addColumn<QString>("runTime");
    QTest::addColumn<QString>("built");
    QTest::addColumn<bool>("passes");
    QTest::newRow("same") << u"1.7.3"_s << u"1.7.3"_s << true;
    QTest::newRow("newer") << u"1.7.4"_s << u"1.7.3"_s << false;
    QTest::newRow("longer") << u"1.7.30"_s << u"1.7.3"_s << false;
}

void TestArchive::versionCheck()
{
    QFETCH(QString, runTime);
    QFETCH(QString, built);
    QFETCH(bool, passes);
    const QString message = ZipWriter::checkVersion(runTime, built);
    QCOMPARE(message.isEmpty(), passes);
    if (!passes)
        QCOMPARE(message,
            u"libzip "_s + runTime
                + u" has the wrong version number.\nInsure that you have the correct dll's installed, "
                  u"and that \nan older dll is not in your path or Windows System directory."_s);
    // The library this program runs with is the one it was built against.
    QVERIFY(ZipWriter::checkLibrary().isEmpty());
}

void TestArchive::levelOption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("level");
    QTest::addColumn<bool>("ok");
    QTest::newRow("6") << u"6"_s << '6' << true;
    QTest::newRow("9 and more") << u"9x"_s << '9' << true;
    QTest::newRow("1") << u"1"_s << '1' << true;
    QTest::newRow("empty") << QString() << '6' << false;
    QTest::newRow("0") << u"0"_s << '6' << false;
    QTest::newRow("letter") << u"a"_s << '6' << false;
}

void TestArchive::levelOption()
{
    QFETCH(QString, text);
    QFETCH(char, level);
    QFETCH(bool, ok);
    ZipWriter::ZipOptions options;
    QCOMPARE(ZipWriter::setOptions(options, false, text), ok);
    QCOMPARE(options.level, level);
    QVERIFY(!options.junkDir);
    QVERIFY(options.update);
}

void TestArchive::compressNewArchive()
{
    QTemporaryDir dir;
    const QString rom = Fixtures::writeFile(dir.path() + u"/roms/Game.gb"_s, QByteArray(4096, 'g'));
    const QString archive = dir.path() + u"/roms/Game.zip"_s;
    QStringList added;
    const QList<Status> states = ZipWriter::addFiles(archive, {rom}, {}, [&](const QString &f) { added << f; });
    QCOMPARE(states, QList<Status>{Status::Added});
    QCOMPARE(added, QStringList{rom});
    const QMap<QString, QByteArray> members = Fixtures::readZip(archive);
    QCOMPARE(members.keys(), QStringList{u"Game.gb"_s});
    QCOMPARE(members.value(u"Game.gb"_s), QByteArray(4096, 'g'));
    QVERIFY(QFileInfo(archive).size() < 1000); // deflated
}

void TestArchive::compressKeepsFolderNames()
{
    QTemporaryDir dir;
    const QString rom = Fixtures::writeFile(dir.path() + u"/roms/Zelda.gbc"_s, "z");
    ZipWriter::ZipOptions options;
    options.junkDir = false;
    ZipWriter::addFiles(dir.path() + u"/x.zip"_s, {rom}, options);
    QString stored = rom;
    stored.remove(0, 1);
    QCOMPARE(Fixtures::readZip(dir.path() + u"/x.zip"_s).keys(), QStringList{stored});
}

void TestArchive::updateMode()
{
    QTemporaryDir dir;
    const QString archive
        = Fixtures::writeZip(dir.path() + u"/Pack.zip"_s, {{"Other.gb", "keep"}, {"Game.gb", "old"}});
    const QString rom = Fixtures::writeFile(dir.path() + u"/Game.gb"_s, "new");
    // The stored copy is older (now): the file on disk is newer only once its time says so.
    QFile f(rom);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    f.close();
    QCOMPARE(ZipWriter::addFiles(archive, {rom}, {}), QList<Status>{Status::Added});
    QCOMPARE(Fixtures::readZip(archive).value(u"Game.gb"_s), QByteArray("new"));
    QCOMPARE(Fixtures::readZip(archive).value(u"Other.gb"_s), QByteArray("keep"));
    // Now the stored copy is as new as the file: nothing is added, nothing is reported.
    bool called = false;
    QCOMPARE(ZipWriter::addFiles(archive, {rom}, {}, [&](const QString &) { called = true; }),
        QList<Status>{Status::UpToDate});
    QVERIFY(!called);
}

void TestArchive::nothingToDo()
{
    QTemporaryDir dir;
    const QString rom = Fixtures::writeFile(dir.path() + u"/Game.gb"_s, "g");
    bool called = false;
    const auto mark = [&](const QString &) { called = true; };
    QCOMPARE(ZipWriter::addFiles(u"   \t"_s, {rom}, {}, mark), QList<Status>{Status::Failed});
    QCOMPARE(ZipWriter::addFiles(dir.path() + u"/a.zip"_s, {}, {}, mark), QList<Status>{});
    // A file that is gone is not added; an archive with nothing in it is not written.
    QCOMPARE(ZipWriter::addFiles(dir.path() + u"/b.zip"_s, {dir.path() + u"/gone.gb"_s}, {}, mark),
        QList<Status>{Status::Failed});
    QVERIFY(!called);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Game.gb"_s});
}

void TestArchive::failedWriteReportsNothing()
{
    QTemporaryDir dir;
    const QString rom = Fixtures::writeFile(dir.path() + u"/Game.gb"_s, "g");
    bool called = false;
    const QList<Status> states = ZipWriter::addFiles(
        dir.path() + u"/missing/Game.zip"_s, {rom}, {}, [&](const QString &) { called = true; });
    QCOMPARE(states, QList<Status>{Status::Failed});
    QVERIFY(!called);
}

void TestArchive::extractFlattensAndReplaces()
{
    QTemporaryDir dir;
    const QString target = dir.path() + u"/out"_s;
    QDir().mkpath(target);
    const QString existing = Fixtures::writeFile(target + u"/A.gb"_s, "mine");
    QFile::setPermissions(existing, QFile::ReadOwner);
    const QString archive = Fixtures::writeZip(dir.path() + u"/X.zip"_s,
        {{"games/A.gb", "a"}, {"games/deep/B.gbc", "b"}, {"folder/", ""}, {"../../evil.gb", "e"},
            {"notes.txt", "t"}});
    QFile::setPermissions(archive, QFile::ReadOwner);
    QCOMPARE(ZipExtractor::extractAll(archive, target), 4);
    QStringList files = QDir(target).entryList(QDir::Files);
    files.sort();
    QCOMPARE(files, (QStringList{u"A.gb"_s, u"B.gbc"_s, u"evil.gb"_s, u"notes.txt"_s}));
    QCOMPARE(Fixtures::readFile(existing), QByteArray("a"));
    QVERIFY(!QFile::exists(dir.path() + u"/evil.gb"_s));
    QVERIFY(QFileInfo(archive).isWritable());
    // Not an archive: nothing arrives.
    QCOMPARE(ZipExtractor::extractAll(existing, target), 0);
}

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"

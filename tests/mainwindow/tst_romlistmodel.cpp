/*
 * Tests the ROM file list model against real temporary folders. Each test writes files with the
 * shared fixtures, sets a mask and then a folder (or holds fills and releases them), and checks
 * the listed names, their order, the row details and the `changed` signals. The model's answers
 * are checked through its own `count`, `name`, `detail` and `rowOf` calls. The `cleanup` slot
 * restores the current directory between tests.
 */
#include "Fixtures.h"
#include "core/mainwindow/RomListModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// The file list behind the ROM list: patterns, order, details, speed.
class TestRomListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function; folderRules moves the current directory into a QTemporaryDir
    // that is removed when the test ends, so this keeps later tests out of a deleted directory.
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }
    void masks_data();
    void masks();
    void folderRules();
    void details();
    void order();
    void onlyFiles();
    void heldFillsReadOnce();
    void twentyThousandFiles();
};

namespace {

// Reads rows 0 to count()-1 in model order, so a comparison checks both which names are listed and
// their order.
QStringList names(const RomListModel &m)
{
    QStringList result;
    for (int i = 0; i < m.count(); ++i)
        result << m.name(i);
    return result;
}

} // namespace

void TestRomListModel::masks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("listed");
    // Matching ignores case (B.GB), lists the hidden .secret.gb first since '.' sorts before
    // letters, and skips f.gbz, g.txt and the folder dir.gb.
    QTest::newRow("gb") << u"*.gb"_s << QStringList{u".secret.gb"_s, u"a.gb"_s, u"B.GB"_s};
    QTest::newRow("three kinds") << u"*.gb;*.zip;*.gbc"_s
                                 << QStringList{u".secret.gb"_s, u"a.gb"_s, u"B.GB"_s, u"c.gbc"_s, u"d.ZIP"_s,
                                        u"e.zip"_s};
    // One search per pattern: a file matched twice is listed twice.
    QTest::newRow("overlap") << u"*.gbc;c*"_s << QStringList{u"c.gbc"_s, u"c.gbc"_s};
    // '?' stands for exactly one character: a.gb and B.GB match, .secret.gb does not.
    QTest::newRow("question mark") << u"?.gb"_s << QStringList{u"a.gb"_s, u"B.GB"_s};
    // Blanks around each pattern are trimmed, and the empty piece after the last ';' adds nothing.
    QTest::newRow("blanks around") << u" *.zip ; "_s << QStringList{u"d.ZIP"_s, u"e.zip"_s};
    // A null mask lists nothing even though matching files exist.
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestRomListModel::masks()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    // Two files fit no row's mask (f.gbz, g.txt), and the folder made below is named like a ROM,
    // so the listings show what is left out.
    for (const char *name : {"a.gb", "B.GB", "c.gbc", "d.ZIP", "e.zip", ".secret.gb", "f.gbz", "g.txt"})
        Fixtures::writeFile(dir.path() + u'/' + QString::fromLatin1(name), "x");
    QDir(dir.path()).mkdir(u"dir.gb"_s);
    RomListModel model;
    // Reports any inconsistency in the rows or signals the model emits while filling as a test
    // failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setMask(mask);
    QVERIFY(model.setFolder(dir.path()));
    QCOMPARE(names(model), listed);
    QCOMPARE(model.rowCount(), listed.size());
}

void TestRomListModel::folderRules()
{
    QTemporaryDir dir;
    const QString a = dir.path() + u"/a"_s;
    QDir().mkpath(a);
    Fixtures::writeFile(a + u"/x.gb"_s, "x");
    RomListModel model;
    model.setMask(u"*.gb"_s);
    QSignalSpy changed(&model, &RomListModel::changed);
    // Listing a folder leaves the process's current directory alone.
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(model.setFolder(a));
    // The stored folder always ends in exactly one '/'.
    QCOMPARE(model.folder(), a + u'/');
    QCOMPARE(QDir::currentPath(), dir.path());
    // One signal per effective change of folder.
    QCOMPARE(changed.count(), 1);
    // The same folder, with or without the separator, does nothing.
    QVERIFY(!model.setFolder(a + u'/'));
    QVERIFY(!model.setFolder(a));
    // A folder that does not exist, a file, the empty text and a relative path (here one that
    // names a folder from the current directory) are ignored.
    QVERIFY(!model.setFolder(dir.path() + u"/missing"_s));
    QVERIFY(!model.setFolder(a + u"/x.gb"_s));
    QVERIFY(!model.setFolder(QString()));
    QVERIFY(!model.setFolder(u"a"_s));
    // A path with redundant parts names the same folder.
    QVERIFY(!model.setFolder(dir.path() + u"//a/../a/."_s));
    QCOMPARE(model.folder(), a + u'/');
    // None of the refused calls emitted `changed`.
    QCOMPARE(changed.count(), 1);
    // The same mask does nothing; another fills anew.
    QVERIFY(!model.setMask(u"*.gb"_s));
    QVERIFY(model.setMask(u"*.gbc"_s));
    // x.gb fits no longer, yet the refill still emits `changed` with an empty list.
    QCOMPARE(model.count(), 0);
    QCOMPARE(changed.count(), 2);
}

void TestRomListModel::details()
{
    QTemporaryDir dir;
    // 2048 bytes gives a size worth showing; only that the Size text is not empty is checked, not
    // its format.
    Fixtures::writeFile(dir.path() + u"/My Game.gb"_s, QByteArray(2048, 'x'));
    RomListModel model;
    model.setMask(u"*.gb"_s);
    model.setFolder(dir.path());
    QCOMPARE(model.detail(0, RomListModel::FullPath), dir.path() + u"/My Game.gb"_s);
    QCOMPARE(model.fullPath(0), dir.path() + u"/My Game.gb"_s);
    QCOMPARE(model.detail(0, RomListModel::Kind), u"file"_s);
    QVERIFY(!model.detail(0, RomListModel::Size).isEmpty());
    QCOMPARE(model.detail(0, RomListModel::Attributes), u"A"_s);
    // A row past the end yields an empty string.
    QCOMPARE(model.detail(1, RomListModel::FullPath), QString());
    QCOMPARE(model.rowOf(u"My Game.gb"_s), 0);
    // rowOf matches the exact name, case included, and returns -1 otherwise.
    QCOMPARE(model.rowOf(u"my game.gb"_s), -1);
}

void TestRomListModel::order()
{
    QTemporaryDir dir;
    // Long common beginnings, capitals, a blank against a dot, and letters beyond ASCII.
    const QStringList files{u"super mario land.gb"_s, u"Super Mario Land 2.gb"_s, u"SUPER MARIO LAND 3.gb"_s,
        u"Super Mario Land.GBC"_s, u"Ñandú.gb"_s, u"ñandu.gb"_s, u"Zelda.gb"_s, u"éxito.gb"_s};
    for (const QString &name : files)
        Fixtures::writeFile(dir.path() + u'/' + name, "x");
    RomListModel model;
    model.setMask(u"*.gb;*.gbc"_s);
    model.setFolder(dir.path());
    QStringList expected = files;
    // Compares uppercased UTF-16 code units: "SUPER MARIO LAND 2.GB" precedes "SUPER MARIO
    // LAND.GB" because a blank (0x20) sorts before '.' (0x2E), and É and Ñ sort after Z.
    std::stable_sort(expected.begin(), expected.end(),
        [](const QString &a, const QString &b) { return a.toUpper() < b.toUpper(); });
    QCOMPARE(names(model), expected);
    QCOMPARE(expected.first(), u"Super Mario Land 2.gb"_s);
}

void TestRomListModel::onlyFiles()
{
    QTemporaryDir dir;
    Fixtures::writeFile(dir.path() + u"/real.gb"_s, "x");
    QDir(dir.path()).mkdir(u"folder"_s);
    QVERIFY(QFile::link(dir.path() + u"/real.gb"_s, dir.path() + u"/link to file.gb"_s));
    QVERIFY(QFile::link(dir.path() + u"/folder"_s, dir.path() + u"/link to folder.gb"_s));
    QVERIFY(QFile::link(dir.path() + u"/missing"_s, dir.path() + u"/dangling.gb"_s));
    QVERIFY(::mkfifo(QFile::encodeName(dir.path() + u"/pipe.gb"_s).constData(), 0600) == 0);
    RomListModel model;
    model.setMask(u"*.gb"_s);
    model.setFolder(dir.path());
    // Only regular files and links resolving to one are listed; the link to a folder, the dangling
    // link and the pipe are dropped.
    QCOMPARE(names(model), (QStringList{u"link to file.gb"_s, u"real.gb"_s}));
}

void TestRomListModel::heldFillsReadOnce()
{
    QTemporaryDir dir;
    Fixtures::writeFile(dir.path() + u"/a.gb"_s, "x");
    Fixtures::writeFile(dir.path() + u"/b.zip"_s, "x");
    RomListModel model;
    QSignalSpy changed(&model, &RomListModel::changed);
    // While held, setFolder and setMask store their values and return true, and fill() is
    // deferred, but nothing is read and no signal is sent.
    model.holdFills();
    QVERIFY(model.setFolder(dir.path()));
    QVERIFY(model.setMask(u"*.gb"_s));
    model.fill();
    QVERIFY(model.setMask(u"*.gb;*.zip"_s));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.count(), 0);
    QCOMPARE(model.folder(), dir.path() + u'/');
    // The release reads once with the latest mask, emits one `changed` and returns true because a
    // fill was asked for.
    QVERIFY(model.releaseFills());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(names(model), (QStringList{u"a.gb"_s, u"b.zip"_s}));
    // Nothing asked while held: nothing to read at the release.
    model.holdFills();
    QVERIFY(!model.releaseFills());
    QCOMPARE(changed.count(), 1);
}

void TestRomListModel::twentyThousandFiles()
{
    QTemporaryDir dir;
    for (int i = 0; i < 20000; ++i) {
        QFile f(
            dir.path() + u"/Rom %1.%2"_s.arg(19999 - i, 5, 10, QChar(u'0')).arg(i % 3 == 0 ? u"gbc" : u"gb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    RomListModel model;
    // No zip exists, so one pattern's search finds nothing.
    model.setMask(u"*.gb;*.gbc;*.zip"_s);
    QElapsedTimer timer;
    timer.start();
    model.setFolder(dir.path());
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(model.count(), 20000);
    // Sorting puts the last-created file first; left(9) ignores the extension.
    QCOMPARE(model.name(0).left(9), u"Rom 00000"_s);
    QCOMPARE(model.name(19999).left(9), u"Rom 19999"_s);
    // Timing is for bench/bench_romfolder; the machine here is shared.
    qInfo("filled 20000 entries in %lld ms", elapsed);
}

// Runs under a QCoreApplication; no widgets are needed.
QTEST_GUILESS_MAIN(TestRomListModel)
#include "tst_romlistmodel.moc"

#include "Fixtures.h"
#include "GbTestRom.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The title screen helper (palvoreen-snapshot) on ROMs made here, and the libmgba probe.
class TestSnapshotHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void titleScreen_data();
    void titleScreen();
    void blankScreenGivesTheLastFrame();
    void noPicture_data();
    void noPicture();
    void romOnStandardInput();
    void serviceSurvivesAHangingRom();
    void serviceStopsAtABadRequest();
    void probeShowsWhatACodeDoes_data();
    void probeShowsWhatACodeDoes();

private:
    struct Run
    {
        int exitCode = -1;
        QByteArray output;
    };
    Run runHelper(const QStringList &arguments, const QByteArray &input = {});
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

namespace {

// The shade index of a pixel: 0 lightest to 3 darkest, by grey level.
int lightness(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).lightness();
}

} // namespace

TestSnapshotHelper::Run TestSnapshotHelper::runHelper(const QStringList &arguments, const QByteArray &input)
{
    QProcess helper;
    helper.start(QStringLiteral(SNAPSHOT_HELPER), arguments);
    if (!helper.waitForStarted(30000))
        return {};
    helper.write(input);
    helper.closeWriteChannel();
    if (!helper.waitForFinished(60000)) {
        helper.kill();
        helper.waitForFinished();
        return {};
    }
    return {helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1, helper.readAllStandardOutput()};
}

void TestSnapshotHelper::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestSnapshotHelper::titleScreen_data()
{
    QTest::addColumn<int>("delay");
    QTest::newRow("drawn at once") << 0;
    QTest::newRow("drawn after a start-up") << 90;
}

// The first frame that shows the stripes and then stays still for 30 frames.
void TestSnapshotHelper::titleScreen()
{
    QFETCH(int, delay);
    const QString rom = Fixtures::writeFile(path(u"stripes%1.gb"_s.arg(delay)), GbTestRom::stripes("STRIPES", delay));
    const QString png = path(u"stripes%1.png"_s.arg(delay));
    const Run run = runHelper({rom, png});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> words = run.output.trimmed().split(' ');
    QCOMPARE(words.size(), 3);
    QCOMPARE(words[0], "ok");
    const int frame = words[1].toInt();
    QVERIFY2(frame > delay && frame <= delay + 5, words[1]);
    QCOMPARE(words[2].toInt(), frame + 30);

    const QImage image(png);
    QCOMPARE(image.size(), QSize(160, 144));
    QVERIFY(!QFile::exists(png + u".part"_s));
    // Each stripe is one colour, and the four shades go from light to dark.
    for (int stripe = 0; stripe < 4; ++stripe) {
        const int x = stripe * GbTestRom::StripeWidth;
        for (const QPoint p : {QPoint(x, 0), QPoint(x + GbTestRom::StripeWidth - 1, 143), QPoint(x + 7, 77)})
            QCOMPARE(image.pixel(p), image.pixel(x, 0));
        if (stripe > 0)
            QVERIFY(lightness(image, x, 0) < lightness(image, x - 1, 0));
    }
    // The pattern repeats after four stripes.
    QCOMPARE(image.pixel(4 * GbTestRom::StripeWidth, 10), image.pixel(0, 10));
}

// A game that never turns the screen on: the frame at 12 s of game time (59.73 frames a second).
void TestSnapshotHelper::blankScreenGivesTheLastFrame()
{
    const QString rom = Fixtures::writeFile(path(u"blank.gb"_s), GbTestRom::blankScreen("BLANK"));
    const QString png = path(u"blank.png"_s);
    const Run run = runHelper({rom, png});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.output, "ok 717 717\n");
    const QImage image(png);
    QCOMPARE(image.size(), QSize(160, 144));
    for (int y = 0; y < 144; y += 11) {
        for (int x = 0; x < 160; x += 13)
            QCOMPARE(image.pixel(x, y), image.pixel(0, 0));
    }
}

void TestSnapshotHelper::noPicture_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    const QByteArray stripes = GbTestRom::stripes("STRIPES");
    QTest::newRow("random bytes") << GbTestRom::randomBytes(32768, 7) << QStringList() << u"out.png"_s << 2
                                  << QByteArray("not-rom\n");
    QTest::newRow("empty file") << QByteArray() << QStringList() << u"out.png"_s << 2 << QByteArray("not-rom\n");
    QTest::newRow("header only, no logo") << Fixtures::romBytes("TITLE") << QStringList() << u"out.png"_s << 2
                                          << QByteArray("not-rom\n");
    QTest::newRow("picture folder missing") << stripes << QStringList() << u"missing/out.png"_s << 3
                                            << QByteArray("unwritable\n");
    QTest::newRow("CPU time limit") << GbTestRom::blankScreen("HANG")
                                    << QStringList{u"--game-seconds"_s, u"100000"_s, u"--cpu-seconds"_s, u"1"_s}
                                    << u"out.png"_s << 4 << QByteArray("limit cpu\n");
}

// No picture, no half-written file, and an exit status that says why.
void TestSnapshotHelper::noPicture()
{
    QFETCH(QByteArray, rom);
    QFETCH(QStringList, options);
    QFETCH(QString, picture);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    const QString romPath = Fixtures::writeFile(path(u"rom.gb"_s), rom);
    const QString png = path(picture);
    QFile::remove(png);
    const Run run = runHelper(options + QStringList{romPath, png});
    QCOMPARE(run.output, output);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(!QFile::exists(png));
    QVERIFY(!QFile::exists(png + u".part"_s));
}

// Palvoreen hands over the ROM of an archive on a pipe: the same picture as from the file.
void TestSnapshotHelper::romOnStandardInput()
{
    const QByteArray rom = GbTestRom::stripes("PIPE", 3);
    const QString file = Fixtures::writeFile(path(u"pipe.gb"_s), rom);
    QCOMPARE(runHelper({file, path(u"from-file.png"_s)}).exitCode, 0);
    const Run run = runHelper({u"-"_s, path(u"from-pipe.png"_s)}, rom);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.output.startsWith("ok "));
    QCOMPARE(Fixtures::readFile(path(u"from-pipe.png"_s)), Fixtures::readFile(path(u"from-file.png"_s)));
}

namespace {

QByteArray request(const QByteArray &rom, const QString &png)
{
    return QByteArray::number(rom.size()) + ' ' + QFile::encodeName(png) + '\n' + rom;
}

} // namespace

// One service for many ROMs: a ROM that runs into the CPU limit loses its own picture only.
void TestSnapshotHelper::serviceSurvivesAHangingRom()
{
    const QByteArray requests = request(GbTestRom::stripes("ONE"), path(u"serve1.png"_s))
        + request(GbTestRom::blankScreen("HANG"), path(u"serve2.png"_s))
        + request(GbTestRom::randomBytes(1000, 3), path(u"serve3.png"_s))
        + request(GbTestRom::stripes("TWO", 10), path(u"serve4.png"_s));
    const Run run = runHelper(
        {u"--serve"_s, u"--game-seconds"_s, u"100000"_s, u"--cpu-seconds"_s, u"1"_s}, requests);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.output.split('\n');
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines[0].startsWith("ok "), lines[0]);
    QCOMPARE(lines[1], "limit cpu");
    QCOMPARE(lines[2], "not-rom");
    QVERIFY2(lines[3].startsWith("ok "), lines[3]);
    QCOMPARE(QImage(path(u"serve1.png"_s)).size(), QSize(160, 144));
    QVERIFY(!QFile::exists(path(u"serve2.png"_s)));
    QVERIFY(!QFile::exists(path(u"serve3.png"_s)));
    QCOMPARE(QImage(path(u"serve4.png"_s)).size(), QSize(160, 144));
}

// The bytes after a request that cannot be read cannot be told apart: the service ends.
void TestSnapshotHelper::serviceStopsAtABadRequest()
{
    const QByteArray requests = "twelve " + QFile::encodeName(path(u"bad.png"_s)) + '\n'
        + request(GbTestRom::stripes("LATER"), path(u"later.png"_s));
    const Run run = runHelper({u"--serve"_s}, requests);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, "bad-request\n");
    QVERIFY(!QFile::exists(path(u"later.png"_s)));
}

void TestSnapshotHelper::probeShowsWhatACodeDoes_data()
{
    QTest::addColumn<QByteArray>("cheats");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray unchanged = "C000=11\n";
    QTest::newRow("no cheats file") << QByteArray() << unchanged;
    // Game Genie: new value 42 at 0x0400 (address digits 4, 0, 0 and F for the top nibble).
    QTest::newRow("Game Genie code") << QByteArray("# Copied byte\n424-00F\n") << QByteArray("C000=42\n");
    // mGBA's own files put "!disabled" before the set it disables.
    QTest::newRow("code set disabled") << QByteArray("!disabled\n# Copied byte\n424-00F\n") << unchanged;
    QTest::newRow("code for another address") << QByteArray("# Elsewhere\n424-01F\n") << unchanged;
}

// The copier ROM shows a patched ROM byte in RAM: what a cheats file does can be read back.
void TestSnapshotHelper::probeShowsWhatACodeDoes()
{
    QFETCH(QByteArray, cheats);
    QFETCH(QByteArray, expected);
    const QString rom = Fixtures::writeFile(path(u"copier.gb"_s), GbTestRom::copier("COPIER"));
    QStringList arguments;
    if (!cheats.isEmpty())
        arguments << u"--cheats"_s << Fixtures::writeFile(path(u"copier.cheats"_s), cheats);
    QProcess probe;
    probe.start(QStringLiteral(MGBA_PROBE), arguments + QStringList{u"--frames"_s, u"5"_s, rom, u"C000"_s});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.readAllStandardError(), QByteArray());
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(probe.readAllStandardOutput(), expected);
}

QTEST_GUILESS_MAIN(TestSnapshotHelper)
#include "tst_snapshothelper.moc"
